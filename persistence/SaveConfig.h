#pragma once
// The save configuration asset (Configs/SaveConfig): which backend the save facade uses. A new
// asset carries a new KeyValueSaveService.
#include <memory>

#include "framework/config/ObjectConfig.h"
#include "persistence/ISaveService.h"

namespace persistence {

class ISaveConfiguration {
public:
    virtual ~ISaveConfiguration() = default;
    virtual IRawSaveService* Backend() const = 0;
};

class SaveConfig final : public framework::ObjectConfig<SaveConfig>, public ISaveConfiguration {
public:
    SaveConfig();
    ~SaveConfig() override;
    // Owned by the asset; lives as long as it does (the configuration cache keeps it for the process).
    IRawSaveService* Backend() const override { return _backend.get(); }

    // "Backend": the backend object, {"$type": "KeyValueSaveService"}.
    void VisitFields(platform::FieldVisitor& v) override;

private:
    std::unique_ptr<IRawSaveService> _backend;
};

}  // namespace persistence
