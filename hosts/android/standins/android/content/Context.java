package android.content;

import android.content.pm.PackageManager;
import android.content.res.AssetManager;
import java.io.File;

public abstract class Context {
    public static final String AUDIO_SERVICE = "audio";

    public android.content.res.Resources getResources() { throw new UnsupportedOperationException("stand-in"); }
    public AssetManager getAssets() { throw new UnsupportedOperationException("stand-in"); }
    public File getFilesDir() { throw new UnsupportedOperationException("stand-in"); }
    public File getNoBackupFilesDir() { throw new UnsupportedOperationException("stand-in"); }
    public Context getApplicationContext() { throw new UnsupportedOperationException("stand-in"); }
    public Object getSystemService(String name) { throw new UnsupportedOperationException("stand-in"); }
    public PackageManager getPackageManager() { throw new UnsupportedOperationException("stand-in"); }
    public String getPackageName() { throw new UnsupportedOperationException("stand-in"); }
    public final String getString(int resId) { throw new UnsupportedOperationException("stand-in"); }
    public void startActivity(Intent intent) { throw new UnsupportedOperationException("stand-in"); }
}
