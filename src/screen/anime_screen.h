// The animation window FormAnime: a borderless window beside a ship's hex that shows one
// frame of the ship's four-frame picture strip at a time.
#pragma once

namespace volcane {

constexpr int ANIME_WINDOW_WIDTH = 2280;   // twips
constexpr int ANIME_WINDOW_HEIGHT = 1680;  // twips
constexpr int ANIME_FRAMES = 4;
constexpr double ANIME_FRAME_STEP = 1686.562;  // twips between the frames of a strip

struct FormAnimeScreen {
  bool visible = false;
  int picture = -1;      // the strip "unit" + picture + ".bmp" loaded into Image1
  int frame = 0;         // 0..3, the frame Image1 is moved up to
  int imageTop = 0;      // Image1's top in twips: -1686.562 x frame, rounded
  int x = 0, y = 0;      // twips from the main window's top-left corner
  // Above 0 while the window is shown modally. A host with a screen keeps its event loop
  // running meanwhile, so ANIMETimer1 may fire between the last frame and the end of the
  // modal show: it then waits for the show to return instead of playing the queue from
  // inside it. Kept per game, as games may run side by side on several threads.
  int modalShows = 0;
};

}  // namespace volcane
