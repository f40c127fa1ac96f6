#pragma once
// Screen measures given in twips (1440 an inch) as pixels at 96 pixels an inch: 15 twips a
// pixel, rounded to the nearest pixel.
namespace ui {

inline constexpr int kTwipsPerPixel = 15;

constexpr int twipsToPixels(double twips) {
  const double p = twips / kTwipsPerPixel;
  return static_cast<int>(p < 0 ? p - 0.5 : p + 0.5);
}

}  // namespace ui
