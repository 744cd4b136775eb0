/*
 * Exposes a score to VariableTracker through the ScoreChanged signal. OnEnable hands over the key,
 * the starting value and the signal, and OnDisable ends tracking by key.
 */
#include "meta/tracking/TrackMaxScoreExample.h"

#include "meta/tracking/TrackingVariable.h"
#include "meta/tracking/VariableTracker.h"
#include "platform/core/Log.h"
#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/TypeRegistry.h"

namespace meta {

namespace {
// Shared by StartTrack and EndTrack, which must use the same key.
std::string ScoreKey() { return AnalyticsExtensions::GetMemberKey<TrackMaxScoreExample>("Score"); }
}  // namespace

void TrackMaxScoreExample::Score(int value) {
    // Stored before the signal, so handlers reading Score() get the new value. An equal value
    // raises the signal too.
    _score = value;
    ScoreChanged.Invoke(_score);
}

void TrackMaxScoreExample::UpdateValue() { ScoreChanged.Invoke(_score); }

void TrackMaxScoreExample::SaveValue() { VariableTracker::SaveAllDirty(); }

// The current score is passed because the signal carries only later changes.
void TrackMaxScoreExample::OnEnable() { VariableTracker::StartTrack(ScoreKey(), static_cast<int32_t>(_score), ScoreChanged); }

void TrackMaxScoreExample::OnDisable() { VariableTracker::EndTrack(ScoreKey()); }

void TrackMaxScoreExample::Start() { platform::Log::Info(ScoreKey(), this); }

void TrackMaxScoreExample::VisitFields(platform::FieldVisitor& v) { v.Field("_score", _score); }

}  // namespace meta

SQUAD_REGISTER_COMPONENT(meta::TrackMaxScoreExample);
