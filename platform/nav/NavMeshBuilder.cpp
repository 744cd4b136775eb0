/*
 * Turns world-space triangles and obstacle footprints into a Detour navigation mesh made of one
 * tile. After the input checks the data runs through Recast's stages, from voxel heightfield over
 * regions and contours to polygons and their detail mesh, each stage reading earlier results; the
 * polygons and detail are then packed for Detour. Input without triangles, or a build that leaves
 * no polygons, returns a result with neither mesh nor error, while a failed step returns its name
 * as the error.
 */
#include "platform/nav/detail/NavMeshBuilder.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <cmath>
#include <limits>
#include <string>

#include "platform/nav/NavGeometryCheck.h"

namespace platform {

// The mesh comes from dtAllocNavMesh, so it has to go back through Detour's own free function
// rather than delete.
void NavMeshDeleter::operator()(dtNavMesh* mesh) const { dtFreeNavMesh(mesh); }

namespace {

// Owners of Recast's intermediate products, freed on every exit path.
struct RecastParts {
    rcHeightfield* solid = nullptr;
    rcCompactHeightfield* compact = nullptr;
    rcContourSet* contours = nullptr;
    rcPolyMesh* poly = nullptr;
    rcPolyMeshDetail* detail = nullptr;
    // Parts whose stage was not reached are still null, which Recast's free functions accept, so
    // BuildNavMesh can return after any stage without cleanup of its own.
    ~RecastParts() {
        rcFreeHeightField(solid);
        rcFreeCompactHeightfield(compact);
        rcFreeContourSet(contours);
        rcFreePolyMesh(poly);
        rcFreePolyMeshDetail(detail);
    }
};

NavMeshBuildResult Fail(const char* step) {
    NavMeshBuildResult r;
    r.error = std::string("navigation mesh build failed at: ") + step;
    return r;
}

}  // namespace

NavMeshBuildResult BuildNavMesh(const NavMeshInput& input, const NavBuildSettings& s) {
    const int vertexCount = static_cast<int>(input.vertices.size() / 3);
    const int triangleCount = static_cast<int>(input.triangles.size() / 3);
    if (vertexCount == 0 || triangleCount == 0) return {};
    // Recast trusts its input: a coordinate that is not finite, or far out, makes a grid it cannot
    // index. The scene collection already leaves such pieces out; this guards every other caller.
    for (float v : input.vertices)
        if (!std::isfinite(v) || std::fabs(v) > kMaxNavCoordinate) return Fail("input (a vertex is not finite or out of range)");
    for (int index : input.triangles)
        if (index < 0 || index >= vertexCount) return Fail("input (a triangle names a missing vertex)");
    // Obstacles get twice the range because AddObstacle reaches below the box: with a bottom at
    // -5000 and a cell height of 0.2, minY is -5000.4 and must still pass.
    auto usable = [](float v) { return std::isfinite(v) && std::fabs(v) <= kMaxNavCoordinate * 2; };
    for (const auto& o : input.obstacles) {
        // Nine floats are three points, the least that encloses an area; the remainder test
        // rejects a point cut short.
        bool ok = usable(o.minY) && usable(o.maxY) && o.footprint.size() >= 9 && o.footprint.size() % 3 == 0;
        for (float v : o.footprint) ok = ok && usable(v);
        if (!ok) return Fail("input (an obstacle is not finite or out of range)");
    }

    // Recast puts the walkable top of a voxel column one voxel above a surface lying on a voxel
    // boundary. Lowering the input by one voxel makes the mesh sit on the floors (exactly for the
    // lowest floor, within one cell height for the others).
    std::vector<float> vertices = input.vertices;
    // Starting at 1 in steps of 3 touches y only. Obstacle heights are not shifted along; the two
    // cell heights AddObstacle reaches below a box cover this one.
    for (size_t i = 1; i < vertices.size(); i += 3) vertices[i] -= s.cellHeight;

    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    // Height and radius round up and climb rounds down, so the voxel agent is not smaller or more
    // able than the settings ask. With cells 0.3 wide and 0.2 high, height 1.9 becomes 10, climb
    // 0.5 becomes 2 and radius 0.5 becomes 2.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    // Region areas count cells, not square metres: with 0.25 m cells, 64 cells are 4 square metres
    // and 400 are 25.
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = 6;
    cfg.detailSampleDist = cfg.cs * 6;
    cfg.detailSampleMaxError = cfg.ch;
    rcCalcBounds(vertices.data(), vertexCount, cfg.bmin, cfg.bmax);
    // Room above the highest floor for the agents' clearance test.
    cfg.bmax[1] += s.agentHeight + cfg.ch * 2;
    // Lowering by whole cells keeps the lowest floor on a voxel boundary, which the one-voxel
    // shift above relies on.
    cfg.bmin[1] -= cfg.ch * 2;
    // This has to come before rcCreateHeightfield, which allocates memory in proportion to width
    // times height.
    if (std::string problem = NavGridProblem({cfg.bmin[0], cfg.bmin[1], cfg.bmin[2]}, {cfg.bmax[0], cfg.bmax[1], cfg.bmax[2]}, s);
        !problem.empty()) {
        NavMeshBuildResult r;
        r.error = "navigation mesh build refused: " + problem;
        return r;
    }
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    // Surfaces without extent (all in one point or line) give no grid to build on.
    if (cfg.width < 1 || cfg.height < 1) return {};

    // With false the context neither logs nor times, so the step name passed to Fail is the report
    // of a failure.
    rcContext ctx(false);
    RecastParts p;
    p.solid = rcAllocHeightfield();
    if (!p.solid || !rcCreateHeightfield(&ctx, *p.solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return Fail("heightfield");
    // Zero is Recast's null area, and marking changes only triangles whose normal points up
    // steeply enough. Winding therefore matters: a triangle facing down stays unwalkable but is
    // still rasterized.
    std::vector<unsigned char> areas(static_cast<size_t>(triangleCount), 0);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, vertices.data(), vertexCount,
                            input.triangles.data(), triangleCount, areas.data());
    if (!rcRasterizeTriangles(&ctx, vertices.data(), vertexCount, input.triangles.data(), areas.data(),
                              triangleCount, *p.solid, cfg.walkableClimb))
        return Fail("rasterize");
    // This filter can make spans walkable again, so it runs before the two that take walkability
    // away; run later, it could undo the ledge filter.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *p.solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *p.solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *p.solid);

    p.compact = rcAllocCompactHeightfield();
    if (!p.compact || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *p.solid, *p.compact))
        return Fail("compact heightfield");
    // Obstacles are cut before the erosion so the walkable area keeps the agent radius from them too.
    for (const auto& o : input.obstacles)
        rcMarkConvexPolyArea(&ctx, o.footprint.data(), static_cast<int>(o.footprint.size() / 3),
                             o.minY, o.maxY, RC_NULL_AREA, *p.compact);
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *p.compact)) return Fail("erode");
    // rcBuildRegions grows its regions from this distance field, so the field must exist first,
    // and it must be built after the erosion to match the final area.
    if (!rcBuildDistanceField(&ctx, *p.compact)) return Fail("distance field");
    if (!rcBuildRegions(&ctx, *p.compact, 0, cfg.minRegionArea, cfg.mergeRegionArea)) return Fail("regions");

    p.contours = rcAllocContourSet();
    if (!p.contours || !rcBuildContours(&ctx, *p.compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *p.contours))
        return Fail("contours");
    p.poly = rcAllocPolyMesh();
    if (!p.poly || !rcBuildPolyMesh(&ctx, *p.contours, cfg.maxVertsPerPoly, *p.poly)) return Fail("polygons");
    p.detail = rcAllocPolyMeshDetail();
    if (!p.detail ||
        !rcBuildPolyMeshDetail(&ctx, *p.poly, *p.compact, cfg.detailSampleDist, cfg.detailSampleMaxError, *p.detail))
        return Fail("detail mesh");
    // Surfaces that are all too steep or too narrow end here, which counts as nothing to build
    // rather than as a failure.
    if (p.poly->npolys == 0) return {};
    // Polygons store vertex indices in 16 bits with 65535 reserved, so 65534 vertices are the most
    // that pass.
    if (p.poly->nverts >= std::numeric_limits<unsigned short>::max()) return Fail("vertex limit (level too large)");

    // Recast leaves the flags at zero, and the query filter in NavigationWorld.cpp includes only
    // kNavWalkableFlag, so without this loop no polygon would be found. One shared area gives all
    // polygons the same travel cost.
    for (int i = 0; i < p.poly->npolys; ++i) {
        p.poly->flags[i] = kNavWalkableFlag;
        p.poly->areas[i] = 0;
    }

    dtNavMeshCreateParams params{};
    params.verts = p.poly->verts;
    params.vertCount = p.poly->nverts;
    params.polys = p.poly->polys;
    params.polyAreas = p.poly->areas;
    params.polyFlags = p.poly->flags;
    params.polyCount = p.poly->npolys;
    params.nvp = p.poly->nvp;
    params.detailMeshes = p.detail->meshes;
    params.detailVerts = p.detail->verts;
    params.detailVertsCount = p.detail->nverts;
    params.detailTris = p.detail->tris;
    params.detailTriCount = p.detail->ntris;
    // Detour takes these three in metres, so they come from the settings and not from the voxel
    // counts in cfg.
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentMaxClimb;
    rcVcopy(params.bmin, p.poly->bmin);
    rcVcopy(params.bmax, p.poly->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;

    unsigned char* data = nullptr;
    int dataSize = 0;
    if (!dtCreateNavMeshData(&params, &data, &dataSize)) return Fail("mesh data");
    NavMeshPtr mesh(dtAllocNavMesh());
    if (!mesh) {
        dtFree(data);
        return Fail("mesh allocation");
    }
    // Once init succeeds, the flag makes the mesh free the data with its tile; until then the
    // buffer belongs to this function, hence dtFree on failure.
    if (dtStatusFailed(mesh->init(data, dataSize, DT_TILE_FREE_DATA))) {
        dtFree(data);
        return Fail("mesh init");
    }
    NavMeshBuildResult r;
    r.mesh = std::move(mesh);
    r.polygonCount = p.poly->npolys;
    return r;
}

}  // namespace platform
