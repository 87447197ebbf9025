#pragma once
// What a GhostPlayer drives: the controller that moves the actual body along a replayed run.
#include <vector>

#include "kit/motion/GhostData.h"

namespace VTGameplay {

class IGhostPlayerInterface {
public:
    using MetadataList = std::vector<GhostData::Metadata>;
    virtual ~IGhostPlayerInterface() = default;

    // Each step's interpolated pose, with the metadata of the last sample whose events fired in
    // this step (nullptr when no sample was passed).
    virtual void SetRecordData(engine::Vector3 position, engine::Quaternion rotation, const MetadataList* metadata) = 0;
    // One recorded event number with the metadata of its sample.
    virtual void TriggerEvent(int recordedEvent, const MetadataList* metadata) = 0;
    // Playback reached the last sample.
    virtual void Finish() = 0;
    // The play clock advances only while this is true.
    virtual bool IsMoving() = 0;
    // Speed factor of the play clock when rubber banding is on.
    virtual float RubberbandingValue() = 0;
};

}  // namespace VTGameplay
