/*
 * Supplies a texture holding the scene's depth, by one of two ways. Capture first has Copy blit
 * the source framebuffer's depth into a target of the same format; once that fails it has Draw
 * render the opaque items into a depth target of its own. Prepare builds both targets and reuses
 * them while format and size stay the same. Init must succeed before Capture, as the drawn way
 * relies on the scene shader it sets up.
 */
#include "app/render/DepthCapture.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace app::render {

namespace {

// The internal format of a framebuffer's depth (and stencil) buffer: a depth copy needs the same
// one on both sides. 0 when it has none.
GLenum DepthFormatOf(GLuint framebuffer) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    // The default framebuffer, number 0, names its buffers differently from a framebuffer object's
    // attachments.
    const GLenum depth = framebuffer ? GL_DEPTH_ATTACHMENT : GL_DEPTH;
    const GLenum stencil = framebuffer ? GL_STENCIL_ATTACHMENT : GL_STENCIL;
    GLint type = GL_NONE, depthBits = 0, stencilBits = 0, componentType = GL_NONE;
    glGetFramebufferAttachmentParameteriv(GL_READ_FRAMEBUFFER, depth, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &type);
    // Asking for the size of an attachment that does not exist is a GL error, so absence is
    // checked first, here and for the stencil.
    if (type == GL_NONE) return 0;
    glGetFramebufferAttachmentParameteriv(GL_READ_FRAMEBUFFER, depth, GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE, &depthBits);
    glGetFramebufferAttachmentParameteriv(GL_READ_FRAMEBUFFER, depth, GL_FRAMEBUFFER_ATTACHMENT_COMPONENT_TYPE, &componentType);
    GLint stencilType = GL_NONE;
    glGetFramebufferAttachmentParameteriv(GL_READ_FRAMEBUFFER, stencil, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &stencilType);
    if (stencilType != GL_NONE)
        glGetFramebufferAttachmentParameteriv(GL_READ_FRAMEBUFFER, stencil, GL_FRAMEBUFFER_ATTACHMENT_STENCIL_SIZE, &stencilBits);
    const bool floating = componentType == GL_FLOAT;
    // Depth with stencil exists only as 24 + 8 bits or 32-bit float + 8. Another mix, such as 16 +
    // 8, returns 0 and so refuses the copy.
    if (stencilBits > 0) return floating ? GL_DEPTH32F_STENCIL8 : depthBits == 24 ? GL_DEPTH24_STENCIL8 : 0;
    if (floating) return GL_DEPTH_COMPONENT32F;
    switch (depthBits) {
        case 16: return GL_DEPTH_COMPONENT16;
        case 24: return GL_DEPTH_COMPONENT24;
        case 32: return GL_DEPTH_COMPONENT32;
        default: return 0;
    }
}

}  // namespace

// Names still 0 were never created and are skipped. The GL context must be current here.
DepthCapture::~DepthCapture() {
    for (Target* t : {&copied_, &drawn_}) {
        if (t->framebuffer) glDeleteFramebuffers(1, &t->framebuffer);
        if (t->texture) glDeleteTextures(1, &t->texture);
    }
}

bool DepthCapture::Init(std::string& error) {
    return scene_.Init(error);
}

// A change of size or format replaces the texture but keeps the framebuffer, so a texture name
// returned by an earlier Capture may no longer exist.
bool DepthCapture::Prepare(Target& t, GLenum format, int width, int height) {
    if (t.format == format && t.width == width && t.height == height) return true;
    if (!t.framebuffer) glGenFramebuffers(1, &t.framebuffer);
    if (t.texture) glDeleteTextures(1, &t.texture);
    glGenTextures(1, &t.texture);
    t.format = format;
    t.width = width;
    t.height = height;
    const bool withStencil = format == GL_DEPTH24_STENCIL8 || format == GL_DEPTH32F_STENCIL8;
    const GLenum pixelFormat = withStencil ? GL_DEPTH_STENCIL : GL_DEPTH_COMPONENT;
    // GL checks that the pixel format and type suit the internal format even when no pixels are
    // passed, so each depth format needs its matching type.
    const GLenum pixelType = format == GL_DEPTH24_STENCIL8   ? GL_UNSIGNED_INT_24_8
                             : format == GL_DEPTH32F_STENCIL8 ? GL_FLOAT_32_UNSIGNED_INT_24_8_REV
                             : format == GL_DEPTH_COMPONENT32F ? GL_FLOAT
                                                                : GL_UNSIGNED_INT;
    glBindTexture(GL_TEXTURE_2D, t.texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GLint(format), width, height, 0, pixelFormat, pixelType, nullptr);
    // Depth is read texel by texel: depth textures are not filterable everywhere (GLES).
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // With comparison off, a shader reads the stored depth itself, not the result of a shadow
    // test.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_NONE);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, withStencil ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D,
                           t.texture, 0);
    // The target has no colour attachment, and some GL versions call such a framebuffer incomplete
    // unless both buffers are set to none.
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

// Returns false for an unknown depth format, an incomplete target or a blit that GL rejects, which
// Capture takes as a refusal.
bool DepthCapture::Copy(GLuint source, int width, int height) {
    const GLenum format = DepthFormatOf(source);
    if (!format || !Prepare(copied_, format, width, height)) return false;
    // Only the copy's own error counts.
    for (int i = 0; i < 16 && glGetError() != GL_NO_ERROR; ++i) {
    }
    // Prepare binds its own framebuffer for both reading and drawing when it rebuilds, so both
    // sides are set again here.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, copied_.framebuffer);
    // A multisampled source is resolved on the way (one sample per pixel: depth does not average).
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    return glGetError() == GL_NO_ERROR;
}

void DepthCapture::Draw(int width, int height, const CameraView& view, const DrawList& list, const PrimitiveMeshes& meshes) {
    // Nothing is blitted into this target, so its format is fixed and need not match the source.
    Prepare(drawn_, GL_DEPTH_COMPONENT24, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, drawn_.framebuffer);
    glViewport(0, 0, width, height);
    // glClear obeys the depth mask, so writing must be on before the clear or old depth would
    // remain.
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    scene_.Draw(view.viewProjection, list.opaque, meshes, false, false, view.pixelsHigh);
}

// The returned texture stays owned by this object. Framebuffer bindings are left changed, and the
// drawn way also changes the viewport, so the caller must set its own again.
GLuint DepthCapture::Capture(GLuint source, int width, int height, const CameraView& view, const DrawList& list,
                             const PrimitiveMeshes& meshes) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (!copyRefused_) {
        if (Copy(source, width, height)) return copied_.texture;
        // The refusal lasts for the object's life, so the failed attempt and its log line are not
        // repeated each frame.
        copyRefused_ = true;
        platform::Log::Info("DepthCapture: this target's depth cannot be copied; drawing the scene's depth instead");
    }
    Draw(width, height, view, list, meshes);
    return drawn_.texture;
}

}  // namespace app::render
