#pragma once
// The multisampled frame the cameras and the UI draw into when anti-aliasing is on, resolved
// into a plain colour buffer that is then copied to the window (and read for screenshots).
namespace engine {

class RenderTarget {
public:
    // Makes sure a target of this size and sample count exists; the count is lowered to what the
    // driver offers. False when no multisampled target can be made.
    bool Ensure(int width, int height, int samples);
    void Release();
    bool valid() const { return m_msaaFramebuffer != 0; }
    int samples() const { return m_samples; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    // Framebuffer to draw into.
    unsigned int drawFramebuffer() const { return m_msaaFramebuffer; }
    // Resolves the samples; the result is in resolveFramebuffer().
    void Resolve();
    unsigned int resolveFramebuffer() const { return m_resolveFramebuffer; }
    // Copies the resolved image to the window's framebuffer.
    void PresentToWindow();

private:
    unsigned int m_msaaFramebuffer = 0, m_msaaColor = 0, m_msaaDepth = 0;
    unsigned int m_resolveFramebuffer = 0, m_resolveColor = 0;
    int m_width = 0, m_height = 0, m_samples = 0;
    int m_requested = 0;
    int m_failedSamples = -1;  // sample count that could not be had
};

}  // namespace engine
