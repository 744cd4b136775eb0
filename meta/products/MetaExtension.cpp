/*
 * Exposes the two picture paths as content fields and registers the data asset type.
 */
#include "meta/products/MetaExtension.h"

#include "platform/reflect/FieldVisitor.h"

namespace meta {

void SimpleMetaDisplay::VisitFields(platform::FieldVisitor& v) {
    v.Field("Icon", Icon);
    v.Field("Background", Background);
}

}  // namespace meta

SQUAD_DATA_ASSET(meta::SimpleMetaDisplay);
