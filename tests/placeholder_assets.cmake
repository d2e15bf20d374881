# Copies the asset folder without the game's own pictures, sounds and game
# font: what is left is the particle definitions, the placeholder table and
# the fallback font. The tests that check drawing, layout and sound rules are
# written against placeholders (labelled boxes of known colours, silence and
# the fallback font), so they read this copy and stay the same whatever art
# the asset folder holds.
#   cmake -DSOURCE=assets -DDESTINATION=folder -P placeholder_assets.cmake
file(REMOVE_RECURSE ${DESTINATION})
file(COPY ${SOURCE}/ DESTINATION ${DESTINATION}
  PATTERN "*.png" EXCLUDE
  PATTERN "*.jpg" EXCLUDE
  PATTERN "*.jpeg" EXCLUDE
  PATTERN "*.bmp" EXCLUDE
  PATTERN "*.qoi" EXCLUDE
  PATTERN "*.mp3" EXCLUDE
  PATTERN "*.wav" EXCLUDE
  PATTERN "*.ogg" EXCLUDE
  PATTERN "SnowForSanta.*" EXCLUDE
  PATTERN "LICENSE-Andika*" EXCLUDE)
