/*
 * Draws the frame into multisampled colour and depth renderbuffers, then turns it into a
 * single-sample image the window can take. Ensure comes first and builds both framebuffers, or
 * keeps them while size and requested sample count stay the same. After drawing, Resolve must run
 * before PresentToWindow, which reads only the resolved buffer. Release drops every GL object and
 * is also how Ensure clears the way for a rebuild or cleans up a failed one, so all of these need
 * the GL context current.
 */
#include "engine/render/RenderTarget.h"

#include "engine/core/Debug.h"
#include "engine/render/GL.h"

namespace engine {

bool RenderTarget::Ensure(int width, int height, int samples) {
    if (m_msaaFramebuffer && width == m_width && height == m_height && samples == m_requested) return true;
    // Asked for again after it failed: the answer will not change.
    if (!m_msaaFramebuffer && samples == m_failedSamples) return false;
    Release();
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // A request above the driver's limit is lowered: 8 asked with a maximum of 4 gives 4. Below 2
    // there is nothing to resolve, so the call fails, and the old target is already gone by then.
    int use = samples < maxSamples ? samples : maxSamples;
    if (use < 2) {
        m_failedSamples = samples;
        return false;
    }

    glGenRenderbuffers(1, &m_msaaColor);
    glBindRenderbuffer(GL_RENDERBUFFER, m_msaaColor);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, use, GL_RGBA8, width, height);
    glGenRenderbuffers(1, &m_msaaDepth);
    glBindRenderbuffer(GL_RENDERBUFFER, m_msaaDepth);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, use, GL_DEPTH_COMPONENT24, width, height);
    glGenFramebuffers(1, &m_msaaFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, m_msaaFramebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_msaaColor);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_msaaDepth);
    bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;

    // Resolving needs the same format on both sides, which the window's buffer need not have.
    glGenRenderbuffers(1, &m_resolveColor);
    glBindRenderbuffer(GL_RENDERBUFFER, m_resolveColor);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glGenFramebuffers(1, &m_resolveFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, m_resolveFramebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_resolveColor);
    ok = ok && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    // Release zeroes the framebuffer name but leaves m_failedSamples alone, so the same request
    // then returns early instead of allocating and warning on each call.
    if (!ok) {
        Debug::LogWarning("Anti-aliasing with " + std::to_string(use) + " samples is not available; drawing without");
        Release();
        m_failedSamples = samples;
        return false;
    }
    m_width = width;
    m_height = height;
    m_samples = use;
    // The count asked for is kept beside the one in use. If 8 was lowered to 4, comparing the next
    // request of 8 with m_samples would rebuild the target every time.
    m_requested = samples;
    m_failedSamples = -1;
    return true;
}

void RenderTarget::Resolve() {
    // Source and destination rectangles are identical because a multisample resolve cannot scale.
    // Only colour is resolved; the depth samples stay behind.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_msaaFramebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_resolveFramebuffer);
    glBlitFramebuffer(0, 0, m_width, m_height, 0, 0, m_width, m_height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

void RenderTarget::PresentToWindow() {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_resolveFramebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, m_width, m_height, 0, 0, m_width, m_height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    // Leaves the window bound for both reading and drawing, since the blit had split the two
    // bindings.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void RenderTarget::Release() {
    if (m_msaaFramebuffer) glDeleteFramebuffers(1, &m_msaaFramebuffer);
    if (m_resolveFramebuffer) glDeleteFramebuffers(1, &m_resolveFramebuffer);
    GLuint rbs[3] = {m_msaaColor, m_msaaDepth, m_resolveColor};
    for (GLuint rb : rbs)
        if (rb) glDeleteRenderbuffers(1, &rb);
    m_msaaFramebuffer = m_msaaColor = m_msaaDepth = m_resolveFramebuffer = m_resolveColor = 0;
    m_width = m_height = m_samples = 0;
}

}  // namespace engine
