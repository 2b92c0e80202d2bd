/*
 * Tests the four pipelines and XslTransformFile against FakeHost, an XsltHost that keeps files in
 * memory. Each table case sets up a fresh fake, runs one pipeline and checks the result, the code
 * left through the error pointer, that no temporary file remains, and that refused or failed calls
 * leave the files as they were. A second test follows the contents through the chained steps, and
 * a third covers the declaration rewrite, blank output and a read-only destination.
 */
#include "xslt_pipeline.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>

#include "failure.h"

namespace tw {
namespace {

// Files in memory, a transformation that wraps its input in the stylesheet's first
// letter ("a(...)"), and inner conversions that do the same with "X" and "M", so the
// destination shows which steps ran on what.
class FakeHost : public XsltHost {
 public:
  // A stylesheet listed in codes fails with that code and leaves output as it was; otherwise
  // outputs overrides the wrapping, so "a.xsl" over "in.xml" gives "a(<in/>)".
  int Transform(const std::string& input, const std::string& stylesheet, std::string& output) override {
    if (codes.count(stylesheet)) return codes[stylesheet];
    output = outputs.count(stylesheet) ? outputs[stylesheet] : stylesheet.substr(0, 1) + "(" + files[Id(input)] + ")";
    return 1;
  }
  bool FileExists(const std::string& path) override { return files.count(Id(path)) > 0; }
  // Absent destination gives 0, a read-only one or one whose Id equals an input's gives -5, and
  // otherwise the file is erased; failAt "delete" calls Fail before the erase.
  int PrepareDestination(const std::string& destination, const std::vector<std::string>& inputs) override {
    if (!files.count(Id(destination))) return 0;
    if (readOnly.count(Id(destination))) return -5;
    for (const std::string& i : inputs)
      if (Id(i) == Id(destination)) return -5;
    if (failAt == "delete") Fail(kAccessDenied);
    files.erase(Id(destination));
    return 0;
  }
  // Its destructor removes the file and its name from temps, so temps is empty after a call only
  // when every temporary file was released.
  class Temp : public TemporaryFile {
   public:
    Temp(FakeHost& h, std::string path) : host_(h), path_(std::move(path)) {}
    ~Temp() override {
      host_.files.erase(path_);
      host_.temps.erase(path_);
    }
    const std::string& Path() const override { return path_; }

   private:
    FakeHost& host_;
    std::string path_;
  };
  // Names run mrc1.tmp, mrc2.tmp and on from serial; each file starts empty.
  std::unique_ptr<TemporaryFile> MakeTempFile() override {
    if (failAt == "temp") Fail(kPathFileAccess);
    std::string name = "mrc" + std::to_string(++serial) + ".tmp";
    files[name] = "";
    temps.insert(name);
    return std::make_unique<Temp>(*this, name);
  }
  void WriteNewFile(const std::string& path, const std::string& bytes) override {
    if (failAt == "write") Fail(kDiskFull);
    files[Id(path)] = bytes;
  }
  // A nonzero marcXmlErr goes out through err with 0 records; a zero marcXmlCount writes nothing
  // and reports 0 records.
  long MarcToMarcXml(const std::string& source, const std::string& destination, long& err) override {
    if (marcXmlErr) return err = marcXmlErr, 0;
    if (marcXmlCount) files[destination] = "X(" + files[source] + ")";
    return marcXmlCount;
  }
  // failAt "make" calls Fail; a nonzero makeErr gives that code and 0 records; otherwise the
  // source is wrapped in "M(...)" and 2 records are reported.
  long MnemonicToMarc(const std::string& source, const std::string& destination, long& err) override {
    if (failAt == "make") Fail(kDiskFull);
    if (makeErr) return err = makeErr, 0;
    files[destination] = "M(" + files[source] + ")";
    return 2;
  }

  // Every lookup goes through Id, so an alias makes two paths one file.
  std::string Id(const std::string& path) const {
    auto it = aliases.find(path);
    return it == aliases.end() ? path : it->second;
  }

  // "out" starts as "old" so a test can see whether the destination was deleted, kept or
  // overwritten.
  std::map<std::string, std::string> files{
      {"in.xml", "<in/>"}, {"in.mrc", "MARC"}, {"a.xsl", "A"}, {"b.xsl", "B"}, {"out", "old"}};
  std::map<std::string, std::string> aliases;  // another spelling of a file
  std::set<std::string> readOnly;
  std::map<std::string, int> codes;            // stylesheet -> failure of its transformation
  std::map<std::string, std::string> outputs;  // stylesheet -> its output
  // The writer's 3 records and the make's fixed 2 are why success gives 3 for XmlFromMarcToXml and
  // 2 for both MARC pipelines.
  long marcXmlCount = 3, marcXmlErr = 0, makeErr = 0;
  std::string failAt;
  std::set<std::string> temps;
  int serial = 0;
};

// These values index kPipeNames and each case's outcome array, so the three orders must match.
enum Pipe { kXmlToXml, kMarcToXml, kMarcXmlToMarc, kXmlToMarc };
const char* const kPipeNames[] = {"XmlFromXmlToXml", "XmlFromMarcToXml", "MarcFromMarcXmlToXml", "XmlFromXmlToMarc"};

// Only XmlFromMarcToXml reads binary MARC; every other pipeline reads in.xml.
std::string SourceOf(Pipe p) { return p == kMarcToXml ? "in.mrc" : "in.xml"; }

// Every pipeline writes to "out"; only XmlFromXmlToMarc uses "b.xsl".
long Call(Pipe p, FakeHost& h, long* err) {
  switch (p) {
    case kXmlToXml: return XmlFromXmlToXml(h, "in.xml", "out", "a.xsl", err);
    case kMarcToXml: return XmlFromMarcToXml(h, "in.mrc", "out", "a.xsl", err);
    case kMarcXmlToMarc: return MarcFromMarcXmlToXml(h, "in.xml", "out", "a.xsl", err);
    default: return XmlFromXmlToMarc(h, "in.xml", "out", "a.xsl", "b.xsl", err);
  }
}

struct Outcome {
  long result, err;
};

// The fake Transform returns this for the "input does not parse" case; the pipelines pass it on
// unchanged.
const long kParse = -1072896760;

TEST(XsltPipeline, CodesOfEveryPipeline) {
  struct Case {
    const char* what;
    std::function<void(FakeHost&, Pipe)> setup;
    Outcome outcome[4];  // in the order of Pipe
  };
  // For "no XML component", XmlFromXmlToMarc's first step returns -1 without setting the shared
  // inner code, so the pipeline returns r = -1 and leaves err at 0, while XmlFromMarcToXml and
  // MarcFromMarcXmlToXml also report the -1 through err.
  const Case cases[] = {
      {"success", [](FakeHost&, Pipe) {}, {{1, 0}, {3, 0}, {2, 0}, {2, 0}}},
      {"source missing",
       [](FakeHost& h, Pipe p) { h.files.erase(SourceOf(p)); },
       {{-1, -99}, {-1, -99}, {-1, -99}, {-1, -99}}},
      {"stylesheet missing",
       [](FakeHost& h, Pipe) { h.files.erase("a.xsl"); },
       {{-1, -99}, {-1, -99}, {-1, -99}, {-1, -99}}},
      {"second stylesheet missing",
       [](FakeHost& h, Pipe) { h.files.erase("b.xsl"); },
       {{1, 0}, {3, 0}, {2, 0}, {-1, -99}}},
      {"destination read-only",
       [](FakeHost& h, Pipe) { h.readOnly.insert("out"); },
       {{-5, 0}, {-5, 0}, {-5, 0}, {-5, 0}}},
      {"destination is the source",
       [](FakeHost& h, Pipe p) { h.aliases["out"] = SourceOf(p); },
       {{-5, 0}, {-5, 0}, {-5, 0}, {-5, 0}}},
      {"destination is the stylesheet",
       [](FakeHost& h, Pipe) { h.aliases["out"] = "a.xsl"; },
       {{-5, 0}, {-5, 0}, {-5, 0}, {-5, 0}}},
      {"no XML component", [](FakeHost& h, Pipe) { h.codes["a.xsl"] = -1; }, {{-1, 0}, {-1, -1}, {-1, -1}, {-1, 0}}},
      {"input does not parse",
       [](FakeHost& h, Pipe) { h.codes["a.xsl"] = kParse; },
       {{kParse, 0}, {kParse, kParse}, {kParse, kParse}, {kParse, 0}}},
      {"output only blanks",
       [](FakeHost& h, Pipe) { h.outputs["a.xsl"] = "   "; },
       {{-6, 0}, {-6, -6}, {-6, -6}, {-6, 0}}},
      {"second transformation fails",
       [](FakeHost& h, Pipe) { h.codes["b.xsl"] = -6; },
       {{1, 0}, {3, 0}, {2, 0}, {-6, 0}}},
      {"source not binary MARC", [](FakeHost& h, Pipe) { h.marcXmlErr = -3; }, {{1, 0}, {0, -3}, {2, 0}, {2, 0}}},
      {"converter unavailable", [](FakeHost& h, Pipe) { h.marcXmlErr = -429; }, {{1, 0}, {0, -429}, {2, 0}, {2, 0}}},
      {"source without records", [](FakeHost& h, Pipe) { h.marcXmlCount = 0; }, {{1, 0}, {0, 0}, {2, 0}, {2, 0}}},
      // The make's code is passed on, not dropped.
      {"make fails", [](FakeHost& h, Pipe) { h.makeErr = -502; }, {{1, 0}, {3, 0}, {0, -502}, {-502, 0}}},
      {"no temporary file", [](FakeHost& h, Pipe) { h.failAt = "temp"; }, {{1, 0}, {-6, 0}, {-6, -6}, {-6, 0}}},
      {"destination cannot be deleted",
       [](FakeHost& h, Pipe) { h.failAt = "delete"; },
       {{-6, -6}, {-6, 0}, {-6, -6}, {-6, 0}}},
      {"output cannot be written",
       [](FakeHost& h, Pipe) { h.failAt = "write"; },
       {{-6, 0}, {-6, -6}, {-6, -6}, {-6, 0}}},
      {"make stops on a run-time failure",
       [](FakeHost& h, Pipe) { h.failAt = "make"; },
       {{1, 0}, {3, 0}, {-6, -6}, {-6, 0}}},
  };
  // Each case and pipeline gets a fresh FakeHost, so no setup carries over between runs.
  for (const Case& c : cases) {
    for (Pipe p : {kXmlToXml, kMarcToXml, kMarcXmlToMarc, kXmlToMarc}) {
      FakeHost h;
      c.setup(h, p);
      // Temporary files made during the call are erased again before the comparison below, so they
      // do not disturb it.
      const std::map<std::string, std::string> before = h.files;
      // err starts at 0, so an expected err of 0 means the pipeline left the caller's code alone.
      long err = 0;
      long result = Call(p, h, &err);
      EXPECT_EQ(result, c.outcome[p].result) << c.what << " / " << kPipeNames[p];
      EXPECT_EQ(err, c.outcome[p].err) << c.what << " / " << kPipeNames[p];
      // Whatever happened, no temporary file is left.
      EXPECT_TRUE(h.temps.empty()) << c.what << " / " << kPipeNames[p];
      // Refused calls leave the destination and every input as they were.
      if (result == -5 || err == -99) {
        EXPECT_EQ(h.files, before) << c.what << " / " << kPipeNames[p];
      }
      // Without output nothing is written where the destination was.
      if (result == -6 || result == kParse || result == -1) {
        // "out" may be gone, since the file checks delete it before the failing step, or still
        // "old", but never hold new output.
        EXPECT_TRUE(!h.files.count("out") || h.files["out"] == "old") << c.what << " / " << kPipeNames[p];
      }
    }
  }
}

// The wrapping shows the order; for XmlFromXmlToMarc "a.xsl" wraps in.xml into one temporary file,
// "b.xsl" wraps that into another, and the make wraps the result, giving "M(b(a(<in/>)))".
TEST(XsltPipeline, StepsChainThroughTheTemporaryFiles) {
  const std::string expected[] = {"a(<in/>)", "a(X(MARC))", "M(a(<in/>))", "M(b(a(<in/>)))"};
  for (Pipe p : {kXmlToXml, kMarcToXml, kMarcXmlToMarc, kXmlToMarc}) {
    FakeHost h;
    long err = 7;
    EXPECT_GT(Call(p, h, &err), 0) << kPipeNames[p];
    EXPECT_EQ(h.files["out"], expected[p]) << kPipeNames[p];
    EXPECT_EQ(err, 7) << kPipeNames[p];  // success leaves the caller's code alone
  }
  // A null error pointer is allowed.
  FakeHost h;
  h.files.erase("in.xml");
  // With in.xml gone the pipeline takes the -99 path with a null err and still returns -1.
  EXPECT_EQ(XmlFromXmlToXml(h, "in.xml", "out", "a.xsl", nullptr), -1);
}

TEST(XsltPipeline, OutputIsWrittenAsUtf8WithItsDeclarationSaidSo) {
  FakeHost h;
  // The output names UTF-16 but its bytes are UTF-8; the written file must name UTF-8 and keep the
  // body bytes.
  h.outputs["a.xsl"] = "<?xml version=\"1.0\" encoding=\"UTF-16\"?><r>\xC3\xA9</r>";
  EXPECT_EQ(XslTransformFile(h, "in.xml", "new", "a.xsl"), 1);
  EXPECT_EQ(h.files["new"], "<?xml version=\"1.0\" encoding=\"UTF-8\"?><r>\xC3\xA9</r>");
  // Empty output leaves an existing output file alone.
  h.outputs["a.xsl"] = "";
  // Blank output returns -6 before PrepareDestination, so "out" is neither deleted nor
  // overwritten.
  EXPECT_EQ(XslTransformFile(h, "in.xml", "out", "a.xsl"), -6);
  EXPECT_EQ(h.files["out"], "old");
  // A read-only output file is refused.
  h.outputs["a.xsl"] = "x";
  h.readOnly.insert("out");
  // "out" exists and is read-only, so PrepareDestination refuses with -5 before anything is
  // written.
  EXPECT_EQ(XslTransformFile(h, "in.xml", "out", "a.xsl"), -5);
  EXPECT_EQ(h.files["out"], "old");
}

}  // namespace
}  // namespace tw
