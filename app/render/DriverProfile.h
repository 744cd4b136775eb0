#pragma once
// What the current GL driver can afford. A software rasteriser (the CPU shades every pixel) pays
// for each multisample in full and runs every branch of a shader, so on one the window draws
// without multisampling; hardware drivers keep their smooth edges.
#include <string_view>

namespace app::render {

struct DriverProfile {
    bool software = false;
    int windowSamples = 4;  // multisamples per pixel the window asks for
    // Diffuse and ambient light shaded per vertex (the same on flat faces, a little softer on
    // round ones), the shadow, highlight, rim and fog per pixel: pixels are what a CPU pays for.
    bool vertexLighting = false;
    // Hardware-filtered shadow-map lookups per lit pixel, and the most texels a side of the map
    // may have. Four spread lookups give a soft edge of about four texels; a software driver
    // takes one lookup (a bilinear 2 x 2) in a map of texels twice as wide: about as soft, at a
    // fraction of the cost, with rounder outlines.
    int shadowTaps = 4;
    // Items smaller than this (bounding radius, metres) in a plain material are shaded whole at
    // their vertices (0: none): the squad's bodies are a few pixels a facet, finer than the
    // shadow map's texels, while every pixel of their small triangles costs a CPU the most.
    float vertexShadeRadius = 0;
    // The fog's distance is taken per vertex (0: per pixel) on shapes no bigger than this
    // (metres) and on boxes cut into cells this size.
    float vertexFogCell = 0;
    int shadowMapLimit = 4096;
    // Draws after which the mesh pass hands its work to the driver (0: never). A software driver
    // rasterises only what it was handed: without this its threads wait while the whole pass is
    // being prepared, then the preparing thread waits for them.
    int flushEveryDraws = 0;

    // Of the driver named by `renderer` (GL_RENDERER's text).
    static DriverProfile Of(std::string_view renderer);
    // Of the current GL context's driver.
    static DriverProfile OfCurrentContext();
};

}  // namespace app::render
