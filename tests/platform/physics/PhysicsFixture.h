/*
 * Base for the physics tests, which build nodes with colliders through it and then advance the
 * engine in fixed steps. The scene is made in the constructor, so a test can place nodes from its
 * first line, and GoogleTest constructs the fixture anew for each test, so nothing placed carries
 * over.
 */
#pragma once
// A fresh engine with one scene, and helpers to place physics objects in it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/physics/ColliderShapes.h"
#include "platform/physics/Layers.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace physics_test {

using namespace platform;

class PhysicsFixture : public ::testing::Test {
protected:
    PhysicsFixture() { engine.CreateScene("Test"); }

    // Adds no Rigidbody: the box is static until a test gives it one.
    SceneNode* Box(std::string name, Vec3 pos, Vec3 size, int layer = Layers::kDefault, bool trigger = false) {
        SceneNode* n = SceneNode::Create(std::move(name));
        n->SetPosition(pos);
        n->SetLayer(layer);
        auto* c = n->AddComponent<BoxCollider>();
        c->SetSize(size);
        c->SetIsTrigger(trigger);
        return n;
    }

    SceneNode* Ball(std::string name, Vec3 pos, float radius = 0.5f) {
        SceneNode* n = SceneNode::Create(std::move(name));
        n->SetPosition(pos);
        n->AddComponent<SphereCollider>()->SetRadius(radius);
        n->AddComponent<Rigidbody>();
        return n;
    }

    // 50 frames make one second.
    void Frames(int count) { engine.StepFrames(count, 0.02f); }

    Engine engine;
};

}  // namespace physics_test
