package android.text;

public interface InputType {
    int TYPE_CLASS_NUMBER = 0x00000002;
}
