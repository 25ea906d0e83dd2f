// The picture of a group's frame, read ahead for the window's first paint.
#pragma once

namespace quorvex::window {

// Fusion draws every group's frame from a picture among Qt's own resources, which it reads by
// file name. A first read by file name asks each image-format plugin of the system whether it can
// read the file (loading Qt's SVG module and the JPEG library on the way) before Qt's own PNG
// reader takes it. This reads the picture as a PNG and leaves it in the pixmap cache under the key
// that a read by file name looks up, so the first paint loads no plugin. Where the picture or
// the key differs (another Qt), the style reads the file itself, as before.
void cacheGroupFramePicture();

} // namespace quorvex::window
