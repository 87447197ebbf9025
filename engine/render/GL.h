#pragma once
// The OpenGL ES 3.0 entry points the renderer calls. On the desktop libepoxy finds them in
// whatever GL library SDL loaded; on Android (or with GT_GL_GLES3) they come straight from the
// system's GLESv3 library, which the NDK links. Only engine/render includes this.
#if defined(__ANDROID__) || defined(GT_GL_GLES3)
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
