#pragma once
// One value tree per stream as an XML document (pugixml). Each value is one element named by its
// kind; objects list their members by name, and engine values are objects of their surrogates:
//
//   <object type="tests.Unit">
//     <member name="hp"><int>3</int></member>
//     <member name="home"><object type="platform.Vec3"><member name="x"><float>0</float></member>…</object></member>
//   </object>
//
// Kinds: null, boolean, int, long, float, double, string, list, object (a plain map has no type).
// Numbers use the shortest text that reads back to the same value. Reading accepts only the types
// of SaveTypeNames and the surrogates, and is bounded like the binary reader. Errors are logged
// and the empty value comes back; the encoding is not used (the document is UTF-8).
#include "persistence/ISerializer.h"

namespace persistence {

class XmlSerializer final : public ISerializer {
public:
    void Serialize(const SaveValue& value, std::ostream& stream, TextEncoding encoding) override;
    SaveValue Deserialize(std::istream& stream, TextEncoding encoding) override;
};

}  // namespace persistence
