// Reads arbitrary bytes as CSV, record by record. Every record that reads must write back to
// a line that reads as the same record.
#include <cstdint>
#include <string_view>

#include "dialogue/csv/Csv.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    dialogue::csv::Reader reader(std::string_view(reinterpret_cast<const char*>(data), size));
    std::vector<std::string> fields;
    for (int records = 0; records <= static_cast<int>(size); ++records) {
        dialogue::csv::Reader::Result result = reader.Next(fields);
        if (result == dialogue::csv::Reader::Result::End) return 0;
        if (result == dialogue::csv::Reader::Result::Malformed) continue;
        std::string line = dialogue::csv::FormatRecord(fields) + "\n";
        dialogue::csv::Reader again(line);
        std::vector<std::string> reread;
        if (again.Next(reread) != dialogue::csv::Reader::Result::Record || reread != fields) __builtin_trap();
    }
    __builtin_trap();  // the reader must always move on
}
