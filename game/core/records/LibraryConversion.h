#pragma once
// nlohmann's get<T>() for a record with a field table, for the callers that use the library's
// own conversions. The library's way is to throw for a wrong kind, so this is the one place a
// record's failure becomes its type_error; those callers catch it at their call, and code of
// ours reads with records::Read instead.
//   void from_json(const records::Json& json, GameItem& item) { records::ReadForLibrary(json, item); }
#include "game/core/records/RecordFields.h"

namespace records {

// Reads onto the record as it stands.
template <class S>
void ReadForLibrary(const Json& json, S& record) {
    auto read = Read<S>(json, record);
    if (!read) throw Json::type_error::create(302, read.error(), &json);
    record = std::move(read).value();
}

}  // namespace records
