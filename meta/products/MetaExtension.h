#pragma once
// Extra display data of meta items, kept in content for screens; nothing reads it at run time.
#include <string>

#include "framework/config/DataAsset.h"

namespace meta {

class MetaExtensionBase : public framework::DataAsset {};

class SimpleMetaDisplay : public MetaExtensionBase {
public:
    std::string Icon;        // picture paths
    std::string Background;
    void VisitFields(platform::FieldVisitor& v) override;
};

}  // namespace meta
