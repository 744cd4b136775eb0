#pragma once
// Settings of navigation mesh builds and of the crowd that moves agents on the mesh.
namespace platform {

struct NavBuildSettings {
    float cellSize = 0.15f;        // metres, horizontal voxel size
    float cellHeight = 0.1f;       // metres, vertical voxel size
    float agentRadius = 0.5f;      // metres: the walkable area keeps this far from edges and obstacles
    float agentHeight = 2.0f;      // metres of free space an agent needs above the floor
    float agentMaxClimb = 0.4f;    // metres of step an agent walks up
    float agentMaxSlope = 45.0f;   // degrees; steeper surfaces are not walkable
    int maxAgents = 512;           // first crowd capacity; a full crowd doubles it, agents keep their state
    float maxAgentRadius = 2.0f;   // metres, largest radius any agent uses
};

}  // namespace platform
