#pragma once
// The save configuration asset (Configs/SaveConfig): which backend the save facade uses. A new
// asset carries a new KeyValueSaveService,
// and which serializer the file backend writes with (a new JsonSerializer).
#include <memory>

#include "framework/config/ObjectConfig.h"
#include "persistence/ISaveService.h"
#include "persistence/ISerializer.h"

namespace persistence {

class ISaveConfiguration {
public:
    virtual ~ISaveConfiguration() = default;
    virtual IRawSaveService* Backend() const = 0;
    virtual ISerializer* Serializer() const = 0;
};

class SaveConfig final : public framework::ObjectConfig<SaveConfig>, public ISaveConfiguration {
public:
    SaveConfig();
    ~SaveConfig() override;
    // Owned by the asset; lives as long as it does (the configuration cache keeps it for the process).
    IRawSaveService* Backend() const override { return _backend.get(); }
    // The object serializer of the file backend; a new asset carries a JsonSerializer.
    ISerializer* Serializer() const override { return _serializer.get(); }

    // "Backend": the backend object, {"$type": "KeyValueSaveService"};
    // "Serializer": {"$type": "JsonSerializer"} (or "BinarySerializer", "XmlSerializer").
    void VisitFields(platform::FieldVisitor& v) override;

private:
    std::unique_ptr<IRawSaveService> _backend;
    std::unique_ptr<ISerializer> _serializer;
};

}  // namespace persistence
