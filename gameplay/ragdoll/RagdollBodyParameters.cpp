/*
 * Describes the tuning values of ragdoll bones to a field visitor and fills a new set with default
 * entries. The data nests in three levels: the set holds a list of entries, an entry belongs to
 * one bone type, and each entry holds four joint limits.
 */
#include "gameplay/ragdoll/RagdollBodyParameters.h"

#include "platform/reflect/FieldVisitor.h"

namespace gameplay {

void LimitSettings::VisitFields(platform::FieldVisitor& v) {
    v.Field("limit", limit);
    v.Field("bounciness", bounciness);
    v.Field("contactDistance", contactDistance);
}

void RagdollBoneParameters::VisitFields(platform::FieldVisitor& v) {
    v.Field("type", type);
    v.Field("mass", mass);
    v.Field("drag", drag);
    v.Field("angularDrag", angularDrag);
    v.Field("useGravity", useGravity);
    v.Field("physicsMaterial", physicsMaterial);
    v.Field("lowTwist", lowTwist);
    v.Field("highTwist", highTwist);
    v.Field("swing1", swing1);
    v.Field("swing2", swing2);
}

// Makes one entry for each of 11 of the 13 bone types; the left and right foot get none. Code that
// looks up an entry by type must therefore expect to find nothing, which
// BonePhysics::SetParameters accepts as a null that changes nothing. Apart from the type, the
// entries keep their default values.
RagdollBodyParameters::RagdollBodyParameters() {
    for (BoneType type : {BoneType::Pelvis, BoneType::LeftHips, BoneType::LeftKnee, BoneType::RightHips,
                          BoneType::RightKnee, BoneType::LeftArm, BoneType::LeftElbow, BoneType::RightArm,
                          BoneType::RightElbow, BoneType::MiddleSpine, BoneType::Head}) {
        RagdollBoneParameters entry;
        entry.type = type;
        data.push_back(entry);
    }
}

void RagdollBodyParameters::VisitFields(platform::FieldVisitor& v) { v.Field("data", data); }

SQUAD_CONFIG(RagdollBodyParameters);
SQUAD_REGISTER_TYPE(RagdollBoneParameters);
// The feet are registered as well, although they get no default entry, so a bone can still be
// given those types. A new bone type needs a name here, and a place in the constructor's list if
// it should have a default entry.
SQUAD_REGISTER_ENUM(BoneType, {BoneType::Pelvis, "Pelvis"}, {BoneType::LeftHips, "LeftHips"},
                    {BoneType::LeftKnee, "LeftKnee"}, {BoneType::LeftFoot, "LeftFoot"},
                    {BoneType::RightHips, "RightHips"}, {BoneType::RightKnee, "RightKnee"},
                    {BoneType::RightFoot, "RightFoot"}, {BoneType::LeftArm, "LeftArm"},
                    {BoneType::LeftElbow, "LeftElbow"}, {BoneType::RightArm, "RightArm"},
                    {BoneType::RightElbow, "RightElbow"}, {BoneType::MiddleSpine, "MiddleSpine"},
                    {BoneType::Head, "Head"});

}  // namespace gameplay
