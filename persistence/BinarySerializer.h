#pragma once
// One value tree per stream as a binary object graph (BinaryFormatter, the MS-NRBF record format)
// with the engine-value surrogates. Errors are logged and the empty value comes back; the
// encoding is not used.
#include "persistence/ISerializer.h"

namespace persistence {

class BinarySerializer final : public ISerializer {
public:
    void Serialize(const SaveValue& value, std::ostream& stream, TextEncoding encoding) override;
    SaveValue Deserialize(std::istream& stream, TextEncoding encoding) override;
};

}  // namespace persistence
