#pragma once

// Checks of screenshots that the window tests write: a picture, portrait, not blank.

#include <cstddef>
#include <string>

namespace test_support {

// The folder that window tests write their screenshots into (GRIDFLEET_SCREENSHOT_DIR);
// empty when it is not set, and those tests skip.
std::string screenshot_dir();

// What a sample of every 8th pixel of every 8th row of a PNG shows.
struct PictureSample {
  bool read = false;
  std::string error;  // why it could not be read
  int width = 0, height = 0;
  size_t colours = 0;   // different colours among the samples
  int samples = 0;      // pixels sampled
  int most_common = 0;  // samples of the commonest colour
};

PictureSample sample_picture(const std::string& path);

// Expects the PNG at `path` to be portrait 9:16 (to a pixel) with more than `min_colours`
// sampled colours, and no colour filling more than `max_one_colour` of it (a full-screen
// advert may be mostly its own colour).
void expect_portrait_picture(const std::string& path, size_t min_colours,
                             double max_one_colour = 0.5);

}  // namespace test_support
