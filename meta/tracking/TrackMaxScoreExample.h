#pragma once
// An example of following a member with the tracker: the score is tracked under
// GetMemberKey<TrackMaxScoreExample>("Score") while the component is enabled.
#include "framework/events/Signal.h"
#include "platform/core/Component.h"

namespace meta {

class TrackMaxScoreExample : public platform::Component {
public:
    framework::Signal<int> ScoreChanged;

    int Score() const { return _score; }
    // Sets the score and raises ScoreChanged with it.
    void Score(int value);
    // Raises ScoreChanged with the current score again.
    void UpdateValue();
    // Stores every pending tracker record.
    void SaveValue();

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void VisitFields(platform::FieldVisitor& v) override;

private:
    int _score = 0;
};

}  // namespace meta
