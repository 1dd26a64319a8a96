#pragma once

// The size of a fixture icon on the floor pages for the icon size setting (1 big, 2 mid,
// 3 micro; anything else counts as big).
struct IconSize {
  int width;
  int height;
  int gap;  // between icons laid out side by side
  int captionHeight;
  int captionFontSize;
};

constexpr IconSize iconSizeFor(int setting) {
  switch (setting) {
    case 2:
      return {40, 45, 5, 12, 8};
    case 3:
      return {20, 22, 0, 10, 6};
    default:
      return {80, 85, 10, 17, 9};
  }
}
