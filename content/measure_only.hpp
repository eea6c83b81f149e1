#pragma once

namespace chipfall::content {

// While one of these lives on a thread, the art and sound recipes run there only take
// their sizes: rasters paint nothing and give textures without pixels, buffers mix
// nothing and give no samples. The libraries run a recipe so to learn a sprite's size
// or a sound's length without making it.
class MeasureOnly {
public:
  MeasureOnly();
  ~MeasureOnly();
  MeasureOnly(const MeasureOnly&) = delete;
  MeasureOnly& operator=(const MeasureOnly&) = delete;
  static bool Active();

private:
  bool outer_;
};

} // namespace chipfall::content
