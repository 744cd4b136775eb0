#pragma once
// The default serializer of a new SaveConfig: one JSON document per stream, in a form that reads
// back as the kinds it was written as (detail/JsonTree.h describes it). Errors are logged and the
// empty value comes back.
#include "persistence/ISerializer.h"

namespace persistence {

class JsonSerializer final : public ISerializer {
public:
    void Serialize(const SaveValue& value, std::ostream& stream, TextEncoding encoding) override;
    SaveValue Deserialize(std::istream& stream, TextEncoding encoding) override;
};

}  // namespace persistence
