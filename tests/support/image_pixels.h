// Counting the pixels of a drawn image (a Cairo image surface) that match
// a test of their colour, to tell a page with text and bars from a blank.
#pragma once

#include <cairo.h>

#include <functional>

// The pixels whose red, green and blue match.
inline long countPixels(cairo_surface_t* image,
                        const std::function<bool(int red, int green, int blue)>& matches) {
  cairo_surface_flush(image);
  const unsigned char* pixels = cairo_image_surface_get_data(image);
  const int stride = cairo_image_surface_get_stride(image);
  long count = 0;
  for (int y = 0; y < cairo_image_surface_get_height(image); ++y)
    for (int x = 0; x < cairo_image_surface_get_width(image); ++x) {
      const unsigned char* pixel = pixels + y * stride + x * 4;  // B, G, R, A in memory
      if (matches(pixel[2], pixel[1], pixel[0])) ++count;
    }
  return count;
}
