#pragma once
// Binary MARC 21 records as one MARCXML collection.
#include <string>
#include <string_view>

#include "break_run.h"
#include "byte_stream.h"
#include "engine_host.h"

namespace tw {

inline constexpr std::string_view kMarcXmlPrefix = "marc:";

// Whether the first 150000 bytes of the source hold more than one record terminator:
// only a file of several records gets prefixed element names.
bool HasMultipleRecords(ByteSource& source);

// Turns records into their elements. Field text in MARC-8 goes through the converter;
// the converter's state carries from field to field, as a designation may.
class MarcXmlWriter {
 public:
  MarcXmlWriter(std::string_view prefix, Marc8Converter* converter);

  // The declaration and the collection's start tag; its end tag.
  std::string Head() const;
  std::string Tail() const;

  // Appends one record's elements to `out`. A converter that cannot be reached or
  // refuses the call stops the run (Failure 429): a field is never written empty
  // in place of its text.
  void AppendRecord(std::string_view record, std::string& out);

 private:
  void AppendField(std::string_view tag, std::string_view text, std::string& out);

  std::string prefix_;
  Marc8Converter* converter_;
  // Reused from field to field, so a run allocates only while its largest field grows.
  std::string cleaned_, converted_;
};

struct MarcXmlResult {
  int count = 0;         // records cut from the source, written or not
  int recordStatus = 0;  // 0, or the failure number (negative) of the last record dropped
};

// Writes the whole collection. A record that fails on its own (out of memory) is left
// out and the run goes on; every other run-time failure throws Failure and leaves
// the destination without its end tag. The converter is released whichever way the
// run ends.
MarcXmlResult RunMarcXml(ByteSource& source, ByteSink& destination, std::string_view prefix, EngineHost& host);

}  // namespace tw
