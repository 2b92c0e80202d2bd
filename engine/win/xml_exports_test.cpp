// MARCXML and the XSLT pipelines under Wine, with Wine's own XML component: called as
// the host calls them, through twhost and in the process.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <thread>

#include "engine_calls.h"
#include "late_bound.h"
#include "msxml_transform.h"
#include "test_records.h"

namespace tw::test {
namespace {

using tw::testing::BuildRecord;
using tw::win::AutoObject;
using tw::win::Variant;

// Pointers to the five XML exports, each ending in the error pointer, bound by name from the
// engine library.
struct XmlExports {
  long(__stdcall* SXMLMARCFILE)(const char*, const char*, long, long*) = nullptr;
  long(__stdcall* SXMLFROMXMLTOXML)(const char*, const char*, const char*, long*) = nullptr;
  long(__stdcall* SXMLFROMMARCTOXML)(const char*, const char*, const char*, long*) = nullptr;
  long(__stdcall* SMARCFROMMARCXMLTOXML)(const char*, const char*, const char*, long*) = nullptr;
  long(__stdcall* SXMLFROMXMLTOMARC)(const char*, const char*, const char*, const char*, long*) = nullptr;
};

XmlExports& Xml() {
  static XmlExports x;
  // Binding runs on first use, tested by the first pointer alone. The static then keeps the
  // pointers for every later test in the process.
  if (!x.SXMLMARCFILE) {
    HMODULE dll = LoadEngine().dll;
    BindExport(dll, x.SXMLMARCFILE, "SXMLMARCFILE");
    BindExport(dll, x.SXMLFROMXMLTOXML, "SXMLFROMXMLTOXML");
    BindExport(dll, x.SXMLFROMMARCTOXML, "SXMLFROMMARCTOXML");
    BindExport(dll, x.SMARCFROMMARCXMLTOXML, "SMARCFROMMARCXMLTOXML");
    BindExport(dll, x.SXMLFROMXMLTOMARC, "SXMLFROMXMLTOMARC");
  }
  return x;
}

// The host's thread is in a COM apartment; the engine never enters one itself.
struct Apartment {
  // The apartment is entered at construction and left at destruction, so it lasts for the test's
  // scope, as the host's would.
  Apartment() { CoInitialize(nullptr); }
  ~Apartment() { CoUninitialize(); }
};

// Points the temporary folder of this process, and of the hosts it starts, at a folder
// of its own, so that the files a pipeline leaves can be counted without the noise of
// tests running beside it.
class PrivateTemp {
 public:
  PrivateTemp() {
    for (const char* name : {"TMP", "TEMP"}) {
      char value[MAX_PATH] = {};
      // The old value is saved, empty when the variable was not set, so the destructor can put it
      // back or remove it.
      saved_[name] = GetEnvironmentVariableA(name, value, MAX_PATH) ? value : "";
      SetEnvironmentVariableA(name, dir_.Path().c_str());
    }
  }
  ~PrivateTemp() {
    // An empty saved value removes the variable again.
    for (auto& [name, value] : saved_) SetEnvironmentVariableA(name.c_str(), value.empty() ? nullptr : value.c_str());
  }
  std::string File(const std::string& name) const { return dir_.File(name); }
  int Count() const {
    int n = 0;
    WIN32_FIND_DATAA data;
    // Only names with the prefix MakeTempFile uses, "mrc", are counted. A folder with none of them
    // gives INVALID_HANDLE_VALUE and so 0.
    HANDLE h = FindFirstFileA((dir_.Path() + "\\mrc*").c_str(), &data);
    if (h == INVALID_HANDLE_VALUE) return 0;
    do ++n;
    while (FindNextFileA(h, &data));
    FindClose(h);
    return n;
  }

 private:
  ScratchDir dir_;
  std::map<std::string, std::string> saved_;
};

// The XML component's parser on a file: 0 when it is well-formed; the number of record
// elements in *records.
long ParseCode(const std::string& path, long* records = nullptr) {
  // The version-independent class is used, so the check works whether or not version 4.0 is
  // present.
  AutoObject doc = AutoObject::Create(L"MSXML2.DOMDocument");
  EXPECT_TRUE(doc);
  if (!doc) return -1;
  // The load is synchronous and fetches nothing outside the file, so load returns only once the
  // file is parsed.
  doc.PutBool(L"async", false);
  doc.PutBool(L"resolveExternals", false);
  // The path is widened byte by byte, which keeps ASCII paths unchanged.
  std::wstring wide(path.begin(), path.end());
  Variant file(wide.c_str()), loaded, error, code;
  EXPECT_TRUE(doc.Call(L"load", {&file}, &loaded));
  doc.Get(L"parseError", error);
  AutoObject parseError = AutoObject::From(*error.Get());
  parseError.Get(L"errorCode", code);
  // errorCode arrives in whatever variant type the component chooses. It is converted in place to
  // a 32-bit integer so lVal can be read.
  VariantChangeType(code.Get(), code.Get(), 0, VT_I4);
  if (records) {
    // XPath is chosen before the query. local-name() matches record elements with or without a
    // prefix, and the writer produces both.
    Variant language(L"SelectionLanguage"), xpath(L"XPath"), query(L"//*[local-name()='record']"), nodes, length;
    doc.Call(L"setProperty", {&language, &xpath});
    doc.Call(L"selectNodes", {&query}, &nodes);
    AutoObject list = AutoObject::From(*nodes.Get());
    list.Get(L"length", length);
    VariantChangeType(length.Get(), length.Get(), 0, VT_I4);
    *records = length->lVal;
  }
  return code->lVal;
}

bool CharsetServerRegistered() {
  CLSID clsid;
  // Only the ProgID's registration is looked up; no object is created.
  return SUCCEEDED(CLSIDFromProgID(L"twCharacterSet.MARCDictionary", &clsid));
}

// The code for a document that does not parse: negative, and none of the codes that
// mean something else.
bool IsParseCode(long code) { return code < 0 && code != -1 && code != -5 && code != -6 && code != -99; }
// In the err column, kParse asks that err equal the result, whatever parse code that is.
constexpr long kParse = 1 << 30;  // stands for "a parse code" in the tables below

// Copies the document element; the input's declaration is no node to copy.
const std::string kIdentity =
    "<?xml version=\"1.0\"?>\n<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
    "<xsl:template match=\"/\"><xsl:apply-templates select=\"*\"/></xsl:template>"
    "<xsl:template match=\"@*|node()\"><xsl:copy><xsl:apply-templates select=\"@*|node()\"/></xsl:copy>"
    "</xsl:template></xsl:stylesheet>";

// Wraps literal text in a text-output stylesheet, so the output is exactly that text: blanks for
// blank.xsl, and a line that is no MnemonicText for notmarc.xsl.
std::string TextStylesheet(const std::string& text) {
  return "<?xml version=\"1.0\"?>\n<xsl:stylesheet version=\"1.0\" "
         "xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\"><xsl:output method=\"text\"/>"
         "<xsl:template match=\"/\"><xsl:text>" +
         text + "</xsl:text></xsl:template></xsl:stylesheet>";
}

// \037 is the subfield delimiter. The subfields hold XML's special characters and the characters
// $, {, } and backslash, so both the writer's escaping and the round trip meet them.
const std::string kAscii1 = BuildRecord({{"001", "a1"}, {"245", "10\037aFirst & <one>\037c$ {x} \\y"}});
const std::string kAscii2 = BuildRecord({{"001", "a2"}, {"008", "860506s1957    nyu \\"}, {"100", "1 \037aSecond"}});
const std::string kAscii3 = BuildRecord({{"001", "a3"}, {"245", "\\0\037aThird \"quoted\" 'x'"}});
// clang-format off
const std::string kMarc8 = BuildRecord({{"001", "m1"}, {"245", "10\037aCaf\xE2" "e"}});
// clang-format on

// A scratch folder with the inputs every pipeline case uses.
struct Inputs {
  // Each input is written and "locked" is marked read-only. Then in.xml is made from rec.mrc by
  // the writer in this process, without the prefix; the 3 expected is its record count.
  Inputs() {
    WriteFile(dir.File("rec.mrc"), kAscii1 + kAscii2 + kAscii3);
    WriteFile(dir.File("marc8.mrc"), kMarc8);
    WriteFile(dir.File("text.txt"), "=LDR  00000nam a2200000 a 4500\r\n=245  10$aA\r\n");
    // The record element is never closed, so this file does not parse.
    WriteFile(dir.File("bad.xml"), "<collection><record></collection>");
    WriteFile(dir.File("identity.xsl"), kIdentity);
    WriteFile(dir.File("blank.xsl"), TextStylesheet("   "));
    WriteFile(dir.File("notmarc.xsl"), TextStylesheet("12345 is no MnemonicText"));
    WriteFile(dir.File("broken.xsl"), "this is no stylesheet");
    WriteFile(dir.File("locked"), "keep");
    SetFileAttributesA(dir.File("locked").c_str(), FILE_ATTRIBUTE_READONLY);
    long err = 0;
    EXPECT_EQ(Xml().SXMLMARCFILE(dir.File("rec.mrc").c_str(), dir.File("in.xml").c_str(), 0, &err), 3);
  }
  std::string operator()(const std::string& name) const { return dir.File(name); }
  ScratchDir dir;
};

// For each export, the name and the ordinal must give the same address. The ordinals 10 and 13 to
// 16 follow the names' alphabetical order.
TEST(XmlExports, OrdinalsFollowTheAlphabeticalTable) {
  HMODULE dll = LoadEngine().dll;
  const std::pair<const char*, int> ordinals[] = {{"SMARCFROMMARCXMLTOXML", 10},
                                                  {"SXMLFROMMARCTOXML", 13},
                                                  {"SXMLFROMXMLTOMARC", 14},
                                                  {"SXMLFROMXMLTOXML", 15},
                                                  {"SXMLMARCFILE", 16}};
  for (auto [name, ordinal] : ordinals) {
    EXPECT_NE(GetProcAddress(dll, name), nullptr) << name;
    EXPECT_EQ(GetProcAddress(dll, name), GetProcAddress(dll, MAKEINTRESOURCEA(ordinal))) << name;
  }
}

// Every code of every export, as the host sees it: the result, and what was written
// through its error pointer (preset to 0). No temporary file outlives a call.
TEST(XmlExports, CodesThroughTheHost) {
  // The inputs are made first, so any temporary file from writing in.xml lands outside the folder
  // that Count checks.
  Inputs in;
  PrivateTemp temp;
  const std::string sheet = ProgramFolder() + "marcxml_to_mnemonic.xsl";
  struct Case {
    std::vector<std::string> args;  // twhost's; file names are made paths in the scratch folder
    long result, err;
  };
  // result is what the export returns and err what it wrote through the pointer. --err=7 presets
  // that pointer to 7, so its row shows that a success leaves it alone. The --no-com rows give the
  // codes seen on a thread without an apartment.
  const Case cases[] = {
      // The MARCXML writer.
      {{"SXMLMARCFILE", "missing.mrc", "x.xml", "0"}, 0, -4},
      {{"SXMLMARCFILE", "text.txt", "x.xml", "0"}, 0, -3},
      {{"SXMLMARCFILE", "rec.mrc", "locked", "0"}, 0, -5},
      {{"SXMLMARCFILE", "rec.mrc", "rec.mrc", "0"}, 0, -5},
      {{"SXMLMARCFILE", "rec.mrc", "x.xml", "1"}, 3, 0},
      {{"--err=7", "SXMLMARCFILE", "rec.mrc", "x.xml", "1"}, 3, 7},
      {{"--no-com", "SXMLMARCFILE", "marc8.mrc", "x.xml", "0"}, 0, -429},
      // XML to XML: only -99 goes through the pointer.
      {{"SXMLFROMXMLTOXML", "missing.xml", "out.xml", "identity.xsl"}, -1, -99},
      {{"SXMLFROMXMLTOXML", "in.xml", "out.xml", "missing.xsl"}, -1, -99},
      {{"SXMLFROMXMLTOXML", "in.xml", "locked", "identity.xsl"}, -5, 0},
      {{"SXMLFROMXMLTOXML", "in.xml", "in.xml", "identity.xsl"}, -5, 0},
      {{"SXMLFROMXMLTOXML", "in.xml", "identity.xsl", "identity.xsl"}, -5, 0},
      {{"SXMLFROMXMLTOXML", "in.xml", "out.xml", "blank.xsl"}, -6, 0},
      {{"SXMLFROMXMLTOXML", "in.xml", "out.xml", "broken.xsl"}, -6, 0},
      {{"SXMLFROMXMLTOXML", "bad.xml", "out.xml", "identity.xsl"}, kParse, 0},
      {{"--no-com", "SXMLFROMXMLTOXML", "in.xml", "out.xml", "identity.xsl"}, -1, 0},
      {{"SXMLFROMXMLTOXML", "in.xml", "out.xml", "identity.xsl"}, 1, 0},
      // Binary MARC to XML: the transformation's codes and the writer's go through it too.
      {{"SXMLFROMMARCTOXML", "missing.mrc", "out.xml", "identity.xsl"}, -1, -99},
      {{"SXMLFROMMARCTOXML", "rec.mrc", "out.xml", "missing.xsl"}, -1, -99},
      {{"SXMLFROMMARCTOXML", "rec.mrc", "locked", "identity.xsl"}, -5, 0},
      {{"SXMLFROMMARCTOXML", "rec.mrc", "rec.mrc", "identity.xsl"}, -5, 0},
      {{"SXMLFROMMARCTOXML", "text.txt", "out.xml", "identity.xsl"}, 0, -3},
      {{"--no-com", "SXMLFROMMARCTOXML", "marc8.mrc", "out.xml", "identity.xsl"}, 0, -429},
      {{"SXMLFROMMARCTOXML", "rec.mrc", "out.xml", "blank.xsl"}, -6, -6},
      {{"SXMLFROMMARCTOXML", "rec.mrc", "out.xml", "broken.xsl"}, -6, -6},
      {{"--no-com", "SXMLFROMMARCTOXML", "rec.mrc", "out.xml", "identity.xsl"}, -1, -1},
      {{"SXMLFROMMARCTOXML", "rec.mrc", "out.xml", "identity.xsl"}, 3, 0},
      // XML to binary MARC through a stylesheet that writes MnemonicText.
      {{"SMARCFROMMARCXMLTOXML", "missing.xml", "out.mrc", sheet}, -1, -99},
      {{"SMARCFROMMARCXMLTOXML", "in.xml", "out.mrc", "missing.xsl"}, -1, -99},
      {{"SMARCFROMMARCXMLTOXML", "in.xml", "locked", sheet}, -5, 0},
      {{"SMARCFROMMARCXMLTOXML", "in.xml", "broken.xsl", "broken.xsl"}, -5, 0},
      {{"SMARCFROMMARCXMLTOXML", "bad.xml", "out.mrc", sheet}, kParse, kParse},
      {{"SMARCFROMMARCXMLTOXML", "in.xml", "out.mrc", "blank.xsl"}, -6, -6},
      {{"SMARCFROMMARCXMLTOXML", "in.xml", "out.mrc", "notmarc.xsl"}, 0, -3},
      {{"--no-com", "SMARCFROMMARCXMLTOXML", "in.xml", "out.mrc", sheet}, -1, -1},
      {{"SMARCFROMMARCXMLTOXML", "in.xml", "out.mrc", sheet}, 3, 0},
      // XML through two stylesheets to binary MARC: codes come back as the result.
      {{"SXMLFROMXMLTOMARC", "missing.xml", "out.mrc", "identity.xsl", sheet}, -1, -99},
      {{"SXMLFROMXMLTOMARC", "in.xml", "out.mrc", "missing.xsl", sheet}, -1, -99},
      {{"SXMLFROMXMLTOMARC", "in.xml", "out.mrc", "identity.xsl", "missing.xsl"}, -1, -99},
      {{"SXMLFROMXMLTOMARC", "in.xml", "locked", "identity.xsl", sheet}, -5, 0},
      {{"SXMLFROMXMLTOMARC", "in.xml", "notmarc.xsl", "identity.xsl", "notmarc.xsl"}, -5, 0},
      {{"SXMLFROMXMLTOMARC", "bad.xml", "out.mrc", "identity.xsl", sheet}, kParse, 0},
      {{"SXMLFROMXMLTOMARC", "in.xml", "out.mrc", "blank.xsl", sheet}, -6, 0},
      {{"SXMLFROMXMLTOMARC", "in.xml", "out.mrc", "identity.xsl", "blank.xsl"}, -6, 0},
      {{"SXMLFROMXMLTOMARC", "in.xml", "out.mrc", "identity.xsl", "notmarc.xsl"}, -3, 0},
      {{"--no-com", "SXMLFROMXMLTOMARC", "in.xml", "out.mrc", "identity.xsl", sheet}, -1, 0},
      {{"SXMLFROMXMLTOMARC", "in.xml", "out.mrc", "identity.xsl", sheet}, 3, 0},
  };
  // Files that every case must leave byte for byte: the read-only file, the inputs, and the
  // stylesheets some rows name as their own destination.
  const std::map<std::string, std::string> kept = {{"locked", "keep"},
                                                   {"rec.mrc", ReadFile(in("rec.mrc"))},
                                                   {"in.xml", ReadFile(in("in.xml"))},
                                                   {"identity.xsl", kIdentity},
                                                   {"broken.xsl", "this is no stylesheet"},
                                                   {"notmarc.xsl", ReadFile(in("notmarc.xsl"))}};
  for (const Case& c : cases) {
    // Flags, the export's name and numbers stand as they are; other names are files.
    std::vector<std::string> args;
    std::string line;
    bool named = false;
    for (const std::string& a : c.args) {
      // An argument stays as written when it is a flag, the first non-flag (the export's name),
      // all digits, or holds a colon as a drive-qualified path does. Every other argument becomes
      // a path in the scratch folder. Example: in {"--err=7", "SXMLMARCFILE", "rec.mrc", "x.xml",
      // "1"}, the flag, the name and "1" stay, and the two file names become paths.
      bool word = a.rfind("--", 0) == 0 || !named || a.find_first_not_of("0123456789") == std::string::npos ||
                  a.find(':') != std::string::npos;
      if (a.rfind("--", 0) != 0) named = true;
      args.push_back(word ? a : in(a));
      line += a + " ";
    }
    HostResult r = RunTwhost(args);
    // kParse in the result column accepts any negative code other than -1, -5, -6 and -99.
    if (c.result == kParse) {
      EXPECT_TRUE(IsParseCode(r.result)) << line << "gave " << r.result;
    } else {
      EXPECT_EQ(r.result, c.result) << line;
    }
    if (c.err == kParse) {
      EXPECT_EQ(r.err, r.result) << line;
    } else {
      EXPECT_EQ(r.err, c.err) << line;
    }
    // Each pipeline's temporary files must be gone after each call, whatever the outcome.
    EXPECT_EQ(temp.Count(), 0) << line;
    // Refused calls and failed ones never touch what they read or a read-only file.
    for (const auto& [name, bytes] : kept) EXPECT_EQ(ReadFile(in(name)), bytes) << line << name;
    // A failed transformation writes no output.
    if (c.result < 0 && c.result != -5 && c.args[0] != "SXMLMARCFILE") {
      EXPECT_FALSE(std::filesystem::exists(in("out.xml")) || std::filesystem::exists(in("out.mrc"))) << line;
    }
    // The writer's refusals create nothing.
    if (c.args[0] == "SXMLMARCFILE" && (c.err == -4 || c.err == -3)) {
      EXPECT_FALSE(std::filesystem::exists(in("x.xml"))) << line;
    }
    // The outputs are removed after every case, so the next case's existence checks start from
    // nothing.
    DeleteFileA(in("out.xml").c_str());
    DeleteFileA(in("out.mrc").c_str());
    DeleteFileA(in("x.xml").c_str());
  }
}

// usePrefix 1 gives the marc: prefix only for a source with several records. One record, or
// usePrefix 2 or 0, gives the default namespace.
TEST(MarcXml, PrefixOnlyWithTheSwitchAndSeveralRecords) {
  Inputs in;
  WriteFile(in("one.mrc"), kAscii1);
  struct Case {
    const char* source;
    long usePrefix;
    const char* root;
  };
  const Case cases[] = {
      {"rec.mrc", 1, "<marc:collection xmlns:marc=\"http://www.loc.gov/MARC21/slim\""},
      {"one.mrc", 1, "<collection xmlns=\"http://www.loc.gov/MARC21/slim\""},
      {"rec.mrc", 2, "<collection xmlns=\"http://www.loc.gov/MARC21/slim\""},
      {"rec.mrc", 0, "<collection xmlns=\"http://www.loc.gov/MARC21/slim\""},
  };
  Apartment apartment;
  for (const Case& c : cases) {
    long err = 0;
    EXPECT_GT(Xml().SXMLMARCFILE(in(c.source).c_str(), in("p.xml").c_str(), c.usePrefix, &err), 0);
    std::string xml = ReadFile(in("p.xml"));
    // The declaration must open the file and end with CRLF.
    EXPECT_EQ(xml.find("<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\r\n"), 0u) << c.source << c.usePrefix;
    EXPECT_NE(xml.find(c.root), std::string::npos) << c.source << c.usePrefix;
    long records = 0;
    EXPECT_EQ(ParseCode(in("p.xml"), &records), 0) << c.source << c.usePrefix;
    // rec.mrc holds three records and one.mrc holds one.
    EXPECT_EQ(records, c.source == std::string("one.mrc") ? 1 : 3);
  }
}

TEST(MarcXml, ASourceWithoutRecordsGivesAnEmptyCollection) {
  Inputs in;
  // These bytes hold no record terminator (0x1D), so there is no record. The writer returns 0 and
  // still writes a whole, empty collection.
  WriteFile(in("none.mrc"), "00123nam  22 but no terminator");
  long err = 0;
  EXPECT_EQ(Xml().SXMLMARCFILE(in("none.mrc").c_str(), in("n.xml").c_str(), 1, &err), 0);
  EXPECT_EQ(err, 0);
  std::string xml = ReadFile(in("n.xml"));
  // 19 is the length of the expected tail: the root's closing quote and bracket, CRLF, the end
  // tag, and CRLF.
  EXPECT_EQ(xml.substr(xml.size() - 19), "\">\r\n</collection>\r\n");
}

TEST(MarcXml, AThreadWithoutApartmentStopsAtTheFirstMarc8Field) {
  Inputs in;
  WriteFile(in("mixed.mrc"), kAscii1 + kMarc8 + kAscii2);
  long result = -1, err = 0, asciiResult = -1, asciiErr = 0;
  // A new thread has no apartment. The MARC-8 record, which needs the character set converter,
  // stops the run with -429 after the ASCII record before it was written, so the collection is
  // never closed.
  std::thread([&] {
    result = Xml().SXMLMARCFILE(in("mixed.mrc").c_str(), in("m.xml").c_str(), 0, &err);
    asciiResult = Xml().SXMLMARCFILE(in("rec.mrc").c_str(), in("a.xml").c_str(), 0, &asciiErr);
  }).join();
  EXPECT_EQ(result, 0);
  EXPECT_EQ(err, -429);
  std::string xml = ReadFile(in("m.xml"));
  EXPECT_NE(xml.find("First &amp; &lt;one&gt;"), std::string::npos);
  EXPECT_EQ(xml.find("Caf"), std::string::npos);
  EXPECT_EQ(xml.find("</collection>"), std::string::npos);
  // Without MARC-8 no converter is needed.
  EXPECT_EQ(asciiResult, 3);
  EXPECT_EQ(asciiErr, 0);
}

// Every shared record file, MARC-8 ones through the registered character set library,
// gives a collection that the XML component's parser accepts, with every record in it.
TEST(MarcXml, SharedRecordFilesParse) {
  Apartment apartment;
  ASSERT_TRUE(CharsetServerRegistered());
  // Each file's result must equal its count of record terminators, and also the number of records
  // the parser finds.
  for (const auto& entry : std::filesystem::directory_iterator(SharedData("records"))) {
    std::string path = entry.path().string();
    std::string bytes = ReadFile(path);
    ScratchDir dir;
    long err = 0;
    long n = Xml().SXMLMARCFILE(path.c_str(), dir.File("s.xml").c_str(), 1, &err);
    EXPECT_EQ(err, 0) << path;
    EXPECT_EQ(n, static_cast<long>(std::count(bytes.begin(), bytes.end(), '\x1D'))) << path;
    long records = -1;
    EXPECT_EQ(ParseCode(dir.File("s.xml"), &records), 0) << path;
    EXPECT_EQ(records, n) << path;
  }
}

TEST(MarcXml, TheLeaderKeepsItsPositionsThroughAStylesheet) {
  // A control byte at leader position 22, as real files hold, stays one character, so a
  // stylesheet finds position 24 where it was.
  Inputs in;
  // clang-format off
  WriteFile(in("lead.mrc"), BuildRecord({{"001", "x"}}, "00000nam a2200000 a 45\x1B" "7"));
  // clang-format on
  WriteFile(in("lead.xsl"),
            "<?xml version=\"1.0\"?>\n<xsl:stylesheet version=\"1.0\" "
            "xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\"><xsl:output method=\"text\"/>"
            "<xsl:template match=\"/\"><xsl:for-each select=\"//*[local-name()='leader']\">"
            "<xsl:value-of select=\"concat(string-length(.), ' ', substring(., 24, 1))\"/>"
            "</xsl:for-each></xsl:template></xsl:stylesheet>");
  // Runs through twhost from binary MARC through lead.xsl. "24 7" is the leader's length and its
  // 24th character, so the control byte did not grow or shift anything.
  HostResult r = RunTwhost({"SXMLFROMMARCTOXML", in("lead.mrc"), in("lead.txt"), in("lead.xsl")});
  EXPECT_EQ(r.result, 1);
  EXPECT_EQ(r.err, 0);
  EXPECT_EQ(ReadFile(in("lead.txt")), "24 7");
}

TEST(Marc8, FieldsComeOutInUtf8) {
  Apartment apartment;
  ASSERT_TRUE(CharsetServerRegistered());
  Inputs in;
  long err = 0;
  // The source holds one record, so the writer returns 1.
  EXPECT_EQ(Xml().SXMLMARCFILE(in("marc8.mrc").c_str(), in("u.xml").c_str(), 0, &err), 1);
  EXPECT_EQ(err, 0);
  // ANSEL's acute comes before its letter; in UTF-8 the combining mark follows it.
  EXPECT_NE(ReadFile(in("u.xml")).find(">Cafe\xCC\x81</subfield>"), std::string::npos) << ReadFile(in("u.xml"));
  // The converted output must still parse.
  EXPECT_EQ(ParseCode(in("u.xml")), 0);
}

// A real record whose 082 has the MARC-8 byte 0xB2 ("ø") as its first indicator and a
// blank as its second: converted, the first is two bytes of UTF-8 and still one indicator.
TEST(Marc8, AnIndicatorAbove7FStaysOneCharacter) {
  Apartment apartment;
  ASSERT_TRUE(CharsetServerRegistered());
  ScratchDir dir;
  long err = 0;
  // The file holds one record; the 082 field below is where the converted indicator must appear.
  EXPECT_EQ(Xml().SXMLMARCFILE(SharedData("records/185258.mrc").c_str(), dir.File("u.xml").c_str(), 0, &err), 1);
  EXPECT_EQ(err, 0);
  const std::string xml = ReadFile(dir.File("u.xml"));
  EXPECT_NE(
      xml.find("<datafield tag=\"082\" ind1=\"\xC3\xB8\" ind2=\" \">\r\n<subfield code=\"a\">155.4/23</subfield>\r\n"),
      std::string::npos)
      << xml;
  EXPECT_EQ(ParseCode(dir.File("u.xml")), 0);
}

// The tags of every record, in order, from the records' directories.
std::vector<std::string> Tags(const std::string& bytes) {
  std::vector<std::string> tags;
  // Each record runs from start to its 0x1D. Its directory begins after the 24-byte leader and
  // ends at the field terminator 0x1E, in 12-byte entries whose first three bytes are the tag.
  for (std::size_t start = 0, end; (end = bytes.find('\x1D', start)) != std::string::npos; start = end + 1) {
    std::size_t dirEnd = bytes.find('\x1E', start + 24);
    // d + 12 <= dirEnd keeps a partial entry out.
    for (std::size_t d = start + 24; d + 12 <= dirEnd; d += 12) tags.push_back(bytes.substr(d, 3));
    // "|" closes each record, so a tag that moves to another record changes the list.
    tags.push_back("|");
  }
  return tags;
}

// MARC -> MARCXML -> the project's stylesheet -> MARC gives the records back, with the
// leader saying UTF-8: byte for byte where they were ASCII or UTF-8, field for field
// where MARC-8 became UTF-8.
TEST(RoundTrip, ThroughMarcXmlAndTheMnemonicStylesheet) {
  Apartment apartment;
  const std::string sheet = ProgramFolder() + "marcxml_to_mnemonic.xsl";
  struct Source {
    std::string name, bytes;
  };
  // "marks" puts dollar signs, backslashes and braces into a control field and around subfield
  // delimiters, where the stylesheet's MnemonicText must keep them apart from its own syntax.
  std::vector<Source> sources = {{"built", kAscii1 + kAscii2 + kAscii3},
                                 {"marks", BuildRecord({{"001", "x\\y z"}, {"245", "$\\\037{$}\037\\a\\"}})},
                                 {"marc-8", kMarc8}};
  for (const auto& entry : std::filesystem::directory_iterator(SharedData("records"))) {
    std::string bytes = ReadFile(entry.path().string());
    // A shared file is used only when it is not empty, every record in it passes WellFormed, and
    // nothing trails the last terminator (pos reaches the end).
    bool wellFormed = !bytes.empty();
    std::size_t pos = 0;
    for (std::size_t end; wellFormed && (end = bytes.find('\x1D', pos)) != std::string::npos; pos = end + 1)
      wellFormed = tw::testing::WellFormed(std::string_view(bytes).substr(pos, end + 1 - pos));
    if (wellFormed && pos == bytes.size()) sources.push_back({entry.path().filename().string(), bytes});
  }
  PrivateTemp temp;
  WriteFile(temp.File("identity.xsl"), kIdentity);
  for (const Source& source : sources) {
    // Only MARC-8 and controls that XML cannot carry change on the way.
    bool utf8 = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, source.bytes.data(),
                                    static_cast<int>(source.bytes.size()), nullptr, 0) > 0;
    bool exact = utf8 && std::none_of(source.bytes.begin(), source.bytes.end(),
                                      [](char c) { return c >= 0 && c < 0x1D && c != '\t'; });
    ScratchDir dir;
    WriteFile(dir.File("s.mrc"), source.bytes);
    std::string expected = source.bytes;
    // Byte 9 of each leader, the character coding scheme, is set to 'a' to match what comes back.
    // start steps to just past each record terminator.
    for (std::size_t start = 0; start < expected.size(); start = expected.find('\x1D', start) + 1)
      expected[start + 9] = 'a';
    long err = 0;
    long n = Xml().SXMLMARCFILE(dir.File("s.mrc").c_str(), dir.File("s.xml").c_str(), 1, &err);
    ASSERT_GT(n, 0) << source.name;
    // Both pipelines must return the same record count n as the writer.
    EXPECT_EQ(Xml().SMARCFROMMARCXMLTOXML(dir.File("s.xml").c_str(), dir.File("t.mrc").c_str(), sheet.c_str(), &err), n)
        << source.name;
    // The same through the two-stylesheet pipeline.
    EXPECT_EQ(Xml().SXMLFROMXMLTOMARC(dir.File("s.xml").c_str(), dir.File("u.mrc").c_str(),
                                      temp.File("identity.xsl").c_str(), sheet.c_str(), &err),
              n)
        << source.name;
    EXPECT_EQ(err, 0) << source.name;
    for (const char* made : {"t.mrc", "u.mrc"}) {
      std::string back = ReadFile(dir.File(made));
      if (exact) {
        EXPECT_TRUE(back == expected) << source.name << " " << made << " came back different";
      } else {
        EXPECT_EQ(Tags(back), Tags(source.bytes)) << source.name << " " << made;
      }
    }
    // Neither pipeline may leave temporary files behind.
    EXPECT_EQ(temp.Count(), 0) << source.name;
  }
}

// The stylesheet asks for ISO-8859-1. Yet the output is UTF-8 (é as C3 A9, U+4E00 as E4 B8 80)
// with no byte-order mark, and its declaration no longer names ISO-8859-1.
TEST(Xslt, OutputIsUtf8WithoutByteOrderMark) {
  Apartment apartment;
  Inputs in;
  WriteFile(
      in("latin.xsl"),
      "<?xml version=\"1.0\"?>\n<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
      "<xsl:output method=\"xml\" encoding=\"ISO-8859-1\"/><xsl:template match=\"/\"><r>caf&#233; &#x4E00;</r>"
      "</xsl:template></xsl:stylesheet>");
  long err = 0;
  EXPECT_EQ(Xml().SXMLFROMXMLTOXML(in("in.xml").c_str(), in("l.xml").c_str(), in("latin.xsl").c_str(), &err), 1);
  std::string out = ReadFile(in("l.xml"));
  EXPECT_NE(out.find("<r>caf\xC3\xA9 \xE4\xB8\x80</r>"), std::string::npos) << out;
  EXPECT_NE(out.compare(0, 3, "\xEF\xBB\xBF"), 0);
  EXPECT_EQ(out.find("ISO-8859-1"), std::string::npos) << out;
  EXPECT_EQ(ParseCode(in("l.xml")), 0);
}

// On a thread without an apartment, both exports return -1. XML to XML leaves err at 0, while the
// MARC pipeline also writes -1 through err, matching the --no-com rows of the host table.
TEST(Xslt, AThreadWithoutApartmentGetsMinusOne) {
  Inputs in;
  long r1 = 0, e1 = 0, r2 = 0, e2 = 0;
  std::thread([&] {
    r1 = Xml().SXMLFROMXMLTOXML(in("in.xml").c_str(), in("o.xml").c_str(), in("identity.xsl").c_str(), &e1);
    r2 = Xml().SMARCFROMMARCXMLTOXML(in("in.xml").c_str(), in("o.mrc").c_str(), in("identity.xsl").c_str(), &e2);
  }).join();
  EXPECT_EQ(r1, -1);
  EXPECT_EQ(e1, 0);
  EXPECT_EQ(r2, -1);
  EXPECT_EQ(e2, -1);
}

// Records every object the transformation asks for and every member it uses on them.
class RecordingFactory : public tw::win::AutomationFactory {
 public:
  // A refused ProgID gives an empty object, as a class that is not installed would. Any other
  // ProgID is created for real and watched, and its observer is kept in observers_ for as long as
  // the factory lives.
  AutoObject Create(const wchar_t* progId) override {
    std::string name(progId, progId + wcslen(progId));
    asked.push_back(name);
    // A refusal matches any part of the name, so ".4.0" refuses every versioned class.
    for (const std::string& refused : refuse)
      if (name.find(refused) != std::string::npos) return AutoObject();
    AutoObject real = AutoObject::Create(progId);
    observers_.push_back(std::make_unique<Observer>(name, log));
    real.Watch(observers_.back().get());
    return real;
  }
  std::vector<std::string> refuse, asked, log;

 private:
  class Observer : public tw::win::AutomationObserver {
   public:
    Observer(std::string label, std::vector<std::string>& log) : label_(std::move(label)), log_(log) {}
    void Invoked(const wchar_t* member, WORD flags, const DISPPARAMS& params) override {
      std::string entry = label_ + "." + std::string(member, member + wcslen(member));
      // Each entry is the label, a dot and the member, then "=" for a property put or "(" for a
      // method call. The arguments follow, for example "MSXML2.DOMDocument.4.0.async=false".
      entry += (flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) ? "=" : (flags & DISPATCH_METHOD) ? "(" : "";
      // rgvarg holds the arguments last first, so counting down lists them in call order, joined
      // by commas. A type not handled here adds only its comma.
      for (UINT i = params.cArgs; i-- > 0;) {
        const VARIANT& v = params.rgvarg[i];
        if (v.vt == VT_BOOL)
          entry += v.boolVal ? "true" : "false";
        else if (v.vt == VT_BSTR)
          entry += std::string(v.bstrVal, v.bstrVal + SysStringLen(v.bstrVal));
        else if (v.vt == VT_DISPATCH)
          entry += "object";
        if (i > 0) entry += ",";
      }
      log_.push_back(entry);
    }

   private:
    std::string label_;
    std::vector<std::string>& log_;
  };
  std::vector<std::unique_ptr<Observer>> observers_;
};

// Looks up the engine's READUNICODE export on every call and hands it to the transform as its
// UTF-16 to UTF-8 reader.
BSTR __stdcall ReadUnicode(const VARIANT* v) {
  auto fn = reinterpret_cast<tw::win::ReadUnicodeFn>(
      reinterpret_cast<void*>(GetProcAddress(LoadEngine().dll, "READUNICODE")));
  return fn(v);
}

TEST(Msxml, VersionFourFirstThenTheVersionIndependentClasses) {
  Apartment apartment;
  Inputs in;
  struct Case {
    std::vector<std::string> refuse;
    int result;
    std::vector<std::string> asked;
  };
  // The first object settles the version. Once the 4.0 free-threaded document exists, a refused
  // 4.0 template ends the run at -1 without trying the independent class. A refused 4.0 input
  // document gives -6.
  const Case cases[] = {
      {{}, 1, {"MSXML2.FreeThreadedDOMDocument.4.0", "MSXML2.XSLTemplate.4.0", "MSXML2.DOMDocument.4.0"}},
      {{".4.0"},
       1,
       {"MSXML2.FreeThreadedDOMDocument.4.0", "MSXML2.FreeThreadedDOMDocument", "MSXML2.XSLTemplate",
        "MSXML2.DOMDocument"}},
      {{"FreeThreaded"}, -1, {"MSXML2.FreeThreadedDOMDocument.4.0", "MSXML2.FreeThreadedDOMDocument"}},
      {{"XSLTemplate"}, -1, {"MSXML2.FreeThreadedDOMDocument.4.0", "MSXML2.XSLTemplate.4.0"}},
      {{"MSXML2.DOMDocument"},
       -6,
       {"MSXML2.FreeThreadedDOMDocument.4.0", "MSXML2.XSLTemplate.4.0", "MSXML2.DOMDocument.4.0"}},
  };
  for (const Case& c : cases) {
    RecordingFactory factory;
    factory.refuse = c.refuse;
    std::string out;
    // A new factory per case, so the asked list holds only that case's requests.
    EXPECT_EQ(tw::win::MsxmlTransform(factory, ReadUnicode).Run(in("in.xml"), in("identity.xsl"), out), c.result);
    EXPECT_EQ(factory.asked, c.asked);
    if (c.result == 1) {
      EXPECT_NE(out.find("First &amp; &lt;one&gt;"), std::string::npos);
    }
  }
}

TEST(Msxml, StylesheetsRunWithoutScriptDocumentFunctionOrExternals) {
  Apartment apartment;
  Inputs in;
  RecordingFactory factory;
  std::string out;
  ASSERT_EQ(tw::win::MsxmlTransform(factory, ReadUnicode).Run(in("in.xml"), in("identity.xsl"), out), 1);
  // at gives an entry's first position in the log, or the log's size when the entry is missing. So
  // a missing load fails the ASSERTs, and a missing setting fails its comparison.
  auto at = [&](const std::string& entry) {
    return std::find(factory.log.begin(), factory.log.end(), entry) - factory.log.begin();
  };
  // The entries carry 4.0 labels, so this test expects version 4.0 to be installed.
  const std::string sheet = "MSXML2.FreeThreadedDOMDocument.4.0.", doc = "MSXML2.DOMDocument.4.0.";
  const std::string loadSheet = sheet + "load(" + in("identity.xsl"), loadDoc = doc + "load(" + in("in.xml");
  ASSERT_LT(at(loadSheet), static_cast<long>(factory.log.size()));
  ASSERT_LT(at(loadDoc), static_cast<long>(factory.log.size()));
  for (const char* set : {"setProperty(AllowXsltScript,false", "setProperty(AllowDocumentFunction,false",
                          "resolveExternals=false", "validateOnParse=false", "async=false"})
    EXPECT_LT(at(sheet + set), at(loadSheet)) << set;
  for (const char* set : {"resolveExternals=false", "validateOnParse=false", "async=false"})
    EXPECT_LT(at(doc + set), at(loadDoc)) << set;
}

// Run by its own test entry with the 4.0 library switched off for the whole process, as
// on a system that lacks it; with the library there it would show nothing, so that run fails.
TEST(WithoutVersionFour, TheVersionIndependentClassesDoTheWork) {
  // Loading and then freeing at once only probes whether the library can load in this process.
  HMODULE four = LoadLibraryA("msxml4.dll");
  if (four) FreeLibrary(four);
  ASSERT_EQ(four, nullptr) << "msxml4.dll is not switched off for this process";
  Apartment apartment;
  // The versioned class must also fail to be created, or the fallback would never be reached.
  ASSERT_FALSE(AutoObject::Create(L"MSXML2.FreeThreadedDOMDocument.4.0"));
  Inputs in;
  RecordingFactory factory;
  std::string out;
  EXPECT_EQ(tw::win::MsxmlTransform(factory, ReadUnicode).Run(in("in.xml"), in("identity.xsl"), out), 1);
  EXPECT_EQ(factory.asked,
            (std::vector<std::string>{"MSXML2.FreeThreadedDOMDocument.4.0", "MSXML2.FreeThreadedDOMDocument",
                                      "MSXML2.XSLTemplate", "MSXML2.DOMDocument"}));
  // And so do the exports, in this process and in the host's.
  long err = 0;
  EXPECT_EQ(Xml().SXMLFROMXMLTOXML(in("in.xml").c_str(), in("f.xml").c_str(), in("identity.xsl").c_str(), &err), 1);
  EXPECT_EQ(ParseCode(in("f.xml")), 0);
  HostResult r =
      RunTwhost({"SMARCFROMMARCXMLTOXML", in("in.xml"), in("f.mrc"), ProgramFolder() + "marcxml_to_mnemonic.xsl"});
  EXPECT_EQ(r.result, 3);
  EXPECT_EQ(r.err, 0);
  // The records must come back as exactly the bytes that made in.xml.
  EXPECT_EQ(ReadFile(in("f.mrc")), kAscii1 + kAscii2 + kAscii3);
}

}  // namespace
}  // namespace tw::test
