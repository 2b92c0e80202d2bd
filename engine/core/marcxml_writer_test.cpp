#include "marcxml_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "failure.h"
#include "test_records.h"
#include "xml_strict_check.h"

namespace tw {
namespace {

using testing::BuildRecord;
using testing::XmlProblem;

// Stands in for the character set library (see AppendLatin1AsUtf8); fails from call
// `failAt` on.
class FakeConverter : public Marc8Converter {
 public:
  bool Convert(std::string_view marc8, std::string& utf8) override {
    calls.emplace_back(marc8);
    if (failAt >= 0 && static_cast<int>(calls.size()) > failAt) return false;
    testing::AppendLatin1AsUtf8(marc8, utf8);
    return true;
  }
  void Release() override { ++released; }
  std::vector<std::string> calls;
  int failAt = -1;
  int released = 0;
};

std::string Record(std::string_view record, std::string_view prefix = "", Marc8Converter* converter = nullptr) {
  MarcXmlWriter writer(prefix, converter);
  std::string out;
  writer.AppendRecord(record, out);
  return out;
}

MarcXmlResult RunWriter(std::string_view source, std::string& out, FakeConverter* converter = nullptr,
                        std::string_view prefix = "") {
  MemorySource in(source);
  StringSink sink;
  EngineHost host;
  host.converter = converter;
  MarcXmlResult r;
  try {
    r = RunMarcXml(in, sink, prefix, host);
  } catch (...) {
    out = sink.text;
    throw;
  }
  out = sink.text;
  return r;
}

const std::string kNamespaces =
    "=\"http://www.loc.gov/MARC21/slim\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
    "xsi:schemaLocation=\"http://www.loc.gov/MARC21/slim "
    "http://www.loc.gov/standards/marcxml/schema/MARC21slim.xsd\">\r\n";

TEST(MarcXml, WholeFileLayout) {
  std::string rec = BuildRecord({{"001", "rec 1"}, {"245", "10\037aTitle\037bmore"}}, "00000nam  2200000 a 4500");
  struct Case {
    std::string prefix, head, p;
  };
  const Case cases[] = {{"", "<collection xmlns" + kNamespaces, ""},
                        {"marc:", "<marc:collection xmlns:marc" + kNamespaces, "marc:"}};
  for (const Case& c : cases) {
    std::string out;
    MarcXmlResult r = RunWriter(rec + "\r\n" + rec + "trailing bytes", out, nullptr, c.prefix);
    const std::string& p = c.p;
    std::string one = "<" + p + "record><" + p + "leader>" + rec.substr(0, 9) + "a" + rec.substr(10, 14) + "</" + p +
                      "leader>\r\n<" + p + "controlfield tag=\"001\">rec 1</" + p + "controlfield>\r\n\r\n<" + p +
                      "datafield tag=\"245\" ind1=\"1\" ind2=\"0\">\r\n<" + p + "subfield code=\"a\">Title</" + p +
                      "subfield>\r\n<" + p + "subfield code=\"b\">more</" + p + "subfield>\r\n</" + p +
                      "datafield>\r\n\r\n</" + p + "record>\r\n";
    EXPECT_EQ(out,
              "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\r\n" + c.head + one + one + "</" + p + "collection>\r\n");
    EXPECT_EQ(r.count, 2);
    EXPECT_EQ(XmlProblem(out), "");
  }
}

TEST(MarcXml, FieldElements) {
  struct Case {
    std::string data, elements;
  };
  // clang-format off
  const Case cases[] = {
      {"1 \037aText", "<datafield tag=\"245\" ind1=\"1\" ind2=\" \">\r\n<subfield code=\"a\">Text</subfield>\r\n</datafield>\r\n"},
      // No delimiter: the element stands empty.
      {"10Text", "<datafield tag=\"245\" ind1=\"1\" ind2=\"0\">\r\n</datafield>\r\n"},
      // Empty pieces still give elements.
      {"10\037\037a", "<datafield tag=\"245\" ind1=\"1\" ind2=\"0\">\r\n<subfield code=\"\"></subfield>\r\n"
                       "<subfield code=\"a\"></subfield>\r\n</datafield>\r\n"},
      {"", "<datafield tag=\"245\" ind1=\"\" ind2=\"\">\r\n</datafield>\r\n"},
      // Entities in text; the apostrophe stays.
      {"  \037aA & B <c> \"d\" 'e'",
       "<datafield tag=\"245\" ind1=\" \" ind2=\" \">\r\n<subfield code=\"a\">A &amp; B &lt;c&gt; &quot;d&quot; 'e'"
       "</subfield>\r\n</datafield>\r\n"},
      // Indicators and codes are taken before escaping and escaped as values, so nothing shifts.
      {"&<\037\"x\037&y", "<datafield tag=\"245\" ind1=\"&amp;\" ind2=\"&lt;\">\r\n<subfield code=\"&quot;\">x"
                          "</subfield>\r\n<subfield code=\"&amp;\">y</subfield>\r\n</datafield>\r\n"},
      // A backslash in the data is a backslash, blanks are blanks, "{bsol}" is text.
      {"\\ \037a\\x {bsol}", "<datafield tag=\"245\" ind1=\"\\\" ind2=\" \">\r\n<subfield code=\"a\">\\x {bsol}"
                               "</subfield>\r\n</datafield>\r\n"},
      // Controls are left out, 0x1A too.
      {"10\037aA\x01\x1A" "B\036", "<datafield tag=\"245\" ind1=\"1\" ind2=\"0\">\r\n<subfield code=\"a\">AB"
                                     "</subfield>\r\n</datafield>\r\n"},
  };
  // clang-format on
  for (const Case& c : cases) {
    std::string out = Record(BuildRecord({{"245", c.data}}));
    EXPECT_NE(out.find(">\r\n" + c.elements + "\r\n</record>"), std::string::npos) << c.data << "\n" << out;
    EXPECT_EQ(XmlProblem("<x>" + out + "</x>"), "") << c.data;
  }
}

TEST(MarcXml, EachIndicatorIsOneCharacter) {
  // clang-format off
  const std::string oe = "\xC3\xB8", replacement = "\xEF\xBF\xBD";
  // clang-format on
  struct Case {
    const char* what;
    testing::Fields fields;
    std::string ind1, ind2;
  };
  const Case cases[] = {
      // Converted, the MARC-8 byte is two bytes of UTF-8 (here the stand-in's U+00B2).
      {"a MARC-8 byte above 0x7F, as real records hold", {{"082", "\xB2 \037a155.4/23"}}, "\xC2\xB2", " "},
      {"UTF-8 first", {{"082", oe + " \037a155.4/23"}}, oe, " "},
      {"UTF-8 second", {{"082", "1" + oe + "\037a155.4/23"}}, "1", oe},
      {"UTF-8 both", {{"082", oe + oe + "\037a155.4/23"}}, oe, oe},
      // After a UTF-8 field nothing is converted: a byte that begins no character is one.
      {"a byte that is no UTF-8", {{"100", "1 \037a" + oe}, {"082", "\xB2 \037a155.4/23"}}, replacement, " "},
      {"a cut sequence", {{"100", "1 \037a" + oe}, {"082", "\xC3 \037a155.4/23"}}, replacement, " "},
  };
  for (const Case& c : cases) {
    FakeConverter converter;
    const std::string out = Record(BuildRecord(c.fields), "", &converter);
    EXPECT_NE(out.find("<datafield tag=\"082\" ind1=\"" + c.ind1 + "\" ind2=\"" + c.ind2 +
                       "\">\r\n<subfield code=\"a\">155.4/23</subfield>\r\n</datafield>\r\n"),
              std::string::npos)
        << c.what << "\n"
        << out;
    EXPECT_EQ(XmlProblem("<x>" + out + "</x>"), "") << c.what;
  }
}

TEST(MarcXml, ControlFieldsAndOddTags) {
  struct Case {
    std::string tag, data, element;
  };
  const Case cases[] = {
      {"008", "860506s1957    nyu \\", "<controlfield tag=\"008\">860506s1957    nyu \\</controlfield>"},
      {"005", "a&b", "<controlfield tag=\"005\">a&amp;b</controlfield>"},
      // A tag whose value is below 10, or that does not begin with a digit, names a control field.
      {"00A", "x", "<controlfield tag=\"00A\">x</controlfield>"},
      {"A&<", "x", "<controlfield tag=\"A&amp;&lt;\">x</controlfield>"},
      {"9\"9", "x", "<controlfield tag=\"9&quot;9\">x</controlfield>"},
      {"99\"", "x", "<datafield tag=\"99&quot;\" ind1=\"x\" ind2=\"\">"},
  };
  for (const Case& c : cases) {
    // Behind a first field, so that these go through the whole field path.
    std::string out = Record(BuildRecord({{"001", "n"}, {c.tag, c.data}}));
    EXPECT_NE(out.find(c.element), std::string::npos) << c.tag << "\n" << out;
    EXPECT_EQ(XmlProblem("<x>" + out + "</x>"), "") << c.tag;
  }
}

TEST(MarcXml, LeaderHasUnicodeCodingAndIsEscaped) {
  // clang-format off
  std::string rec = BuildRecord({{"245", "10\037aA"}}, "00000n&m<x2200000 a\x01" "4500");
  std::string out = Record(rec);
  EXPECT_NE(out.find("<leader>" + rec.substr(0, 5) + "n&amp;m&lt;a22" + rec.substr(12, 5) + " a\xEF\xBF\xBD" "4500</leader>"),
            // clang-format on
            std::string::npos)
      << out;
}

TEST(MarcXml, TheLeaderKeepsTwentyFourCharacters) {
  // Its positions are read by number on the way back, so a byte XML cannot carry as a
  // character of its own becomes U+FFFD, one character for one byte.
  struct Case {
    const char* what;
    std::string leader;
  };
  // clang-format off
  const Case cases[] = {
      {"a control byte at position 22, as in real files", "00000nam a2200000 a 45\x1B" "0"},
      {"a byte above 0x7F", "00000nam a2200000 \xE2 4500"},
      {"two bytes that would make one UTF-8 character", "00000nam a2200000 \xC3\xA9" "4500"},
      {"TAB, which XML carries", "00000nam a2200000\ta 4500"},
  };
  // clang-format on
  for (const Case& c : cases) {
    std::string out = Record(BuildRecord({{"245", "10\037aA"}}, c.leader));
    std::size_t from = out.find("<leader>") + 8, to = out.find("</leader>");
    std::string leader = out.substr(from, to - from);
    std::size_t characters = 0;
    for (unsigned char b : leader) characters += (b & 0xC0) != 0x80;
    EXPECT_EQ(characters, 24u) << c.what;
    EXPECT_EQ(XmlProblem(out), "") << c.what;
  }
}

TEST(MarcXml, WhichFieldsAreConverted) {
  // clang-format off
  const std::string utf8 = "\xC3\xA9", marc8 = "\xE2" "e", esc = "\x1B(N";
  // clang-format on
  struct Case {
    const char* what;
    testing::Fields fields;
    std::vector<std::string> converted;  // the texts passed to the converter, in order
  };
  const Case cases[] = {
      {"ASCII only", {{"001", "1"}, {"245", "10\037aA"}}, {}},
      {"the first control field stands as it is",
       {{"001", "n" + marc8}, {"003", "x" + marc8}, {"245", "10\037aA"}},
       {"x" + marc8, "10\037aA"}},
      {"an escape converts every later field",
       {{"100", "1 \037aA"}, {"245", "10\037a" + esc + "x"}, {"500", "  \037aplain"}},
       {"10\037a" + esc + "x", "  \037aplain"}},
      {"0x80 alone is no reason", {{"245", "10\037a\x80"}}, {}},
      {"a UTF-8 field stops conversion for the rest of the record",
       {{"100", "1 \037a" + utf8}, {"245", "10\037a" + marc8}, {"500", "  \037a" + esc}},
       {}},
      {"UTF-8 after MARC-8 stops it from there",
       {{"245", "10\037a" + marc8}, {"246", "10\037a" + utf8}, {"500", "  \037a" + marc8}},
       {"10\037a" + marc8}},
      {"a first data field is converted", {{"245", "10\037a" + marc8}}, {"10\037a" + marc8}},
      {"0x1A is removed before", {{"245", "10\037a\x1A" + marc8}}, {"10\037a" + marc8}},
  };
  for (const Case& c : cases) {
    FakeConverter converter;
    std::string out = Record(BuildRecord(c.fields), "", &converter);
    EXPECT_EQ(converter.calls, c.converted) << c.what;
    EXPECT_EQ(XmlProblem("<x>" + out + "</x>"), "") << c.what;
  }
  // The converted bytes are what is written.
  FakeConverter converter;
  std::string out = Record(BuildRecord({{"245", "10\037aCaf" + marc8}}), "", &converter);
  // clang-format off
  EXPECT_NE(out.find(">Caf\xC3\xA2" "e</subfield>"), std::string::npos) << out;
  // clang-format on
}

TEST(MarcXml, AFailedConverterCallStopsTheRun) {
  std::string ascii = BuildRecord({{"245", "10\037aPlain"}});
  // clang-format off
  std::string marc8 = BuildRecord({{"245", "10\037aCaf\xE2" "e"}});
  // clang-format on
  for (bool noConverter : {false, true}) {
    FakeConverter converter;
    converter.failAt = 0;
    std::string out;
    try {
      RunWriter(ascii + marc8 + ascii, out, noConverter ? nullptr : &converter);
      ADD_FAILURE() << "the run went on";
    } catch (const Failure& f) {
      EXPECT_EQ(f.number, 429);
    }
    // What came before stays; the record is not written empty and nothing follows.
    EXPECT_NE(out.find("Plain"), std::string::npos);
    EXPECT_EQ(out.find("Caf"), std::string::npos);
    EXPECT_EQ(out.find("<record>", out.find("Plain")), std::string::npos);
    EXPECT_EQ(out.find("</collection>"), std::string::npos);
    if (!noConverter) {
      EXPECT_EQ(converter.released, 1);
    }
  }
}

TEST(MarcXml, RunEdges) {
  FakeConverter converter;
  std::string out;
  // No record terminator: an empty collection.
  EXPECT_EQ(RunWriter("00123nam  no terminator", out, &converter).count, 0);
  EXPECT_NE(out.find("\">\r\n</collection>\r\n"), std::string::npos);
  EXPECT_EQ(converter.released, 1);
  EXPECT_EQ(XmlProblem(out), "");
  // Records too short for a leader or a directory are read within their bounds.
  const std::string odd[] = {
      "\035",
      "12345\035",
      "00030nam a2200025 a 4500\036ab\035",
      "00040nam a2200037 a 4500245000500\03610abc\036\035",         // incomplete entry
      "00050nam a2200037 a 4500245009900000\03610\037abc\036\035",  // field beyond the data
      "00050nam a2200037 a 4500245000099999\03610\037abc\036\035",  // starting beyond it
      "00050nam a2200037 a 4500245000000000\03610\037abc\036\035",  // length 0
      "00050nam a2200037 a 4500245000500000",                       // no terminators at all
  };
  for (const std::string& r : odd) {
    EXPECT_NO_THROW(RunWriter(r + "\035", out, &converter)) << r;
    EXPECT_EQ(XmlProblem(out), "") << r;
  }
}

TEST(MarcXml, HasMultipleRecords) {
  struct Case {
    std::string bytes;
    bool multiple;
  };
  const Case cases[] = {
      {"", false},
      {"rec\035", false},
      {"rec\035rec\035", true},
      {std::string(149998, 'x') + "\035\035", true},
      {std::string(149999, 'x') + "\035\035", false},  // the second lies beyond the bytes looked at
  };
  for (const Case& c : cases) {
    MemorySource in(c.bytes);
    EXPECT_EQ(HasMultipleRecords(in), c.multiple) << c.bytes.size();
  }
}

TEST(MarcXml, SharedRecordFilesAreWellFormed) {
  for (const auto& entry : std::filesystem::directory_iterator(std::string(TW_SHARED_DATA) + "/records")) {
    std::string bytes = testing::ReadFileBytes(entry.path().string());
    FakeConverter converter;
    std::string out;
    MarcXmlResult r = RunWriter(bytes, out, &converter, "marc:");
    EXPECT_EQ(r.count, static_cast<int>(std::count(bytes.begin(), bytes.end(), '\x1D'))) << entry.path();
    EXPECT_EQ(XmlProblem(out), "") << entry.path();
  }
}

}  // namespace
}  // namespace tw
