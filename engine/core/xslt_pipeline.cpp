#include "xslt_pipeline.h"

#include "failure_boundary.h"
#include "text_util.h"
#include "xml_declaration.h"

namespace tw {
namespace {

constexpr long kMissingFile = -99;
constexpr long kReadOnly = -5;
constexpr long kTransformFailed = -6;

// The checks every pipeline makes first, in this order: a missing input or stylesheet is
// -99 through the pointer and the result -1; a destination that is read-only (or one of
// the inputs) is -5. 0 when the pipeline may go on, otherwise its result.
long CheckFiles(XsltHost& host, const std::string& destination, const std::vector<std::string>& inputs, long* err) {
  for (const std::string& path : inputs) {
    if (!host.FileExists(path)) {
      ReportCode(err, kMissingFile);
      return -1;
    }
  }
  return host.PrepareDestination(destination, inputs) == kReadOnly ? kReadOnly : 0;
}

// What a pipeline that fails outright gives: -6, through the pointer too.
long TransformFailed(long* err) {
  ReportCode(err, kTransformFailed);
  return kTransformFailed;
}

}  // namespace

int XslTransformFile(XsltHost& host, const std::string& input, const std::string& output,
                     const std::string& stylesheet) {
  return FailureAsValue("XslTransformFile", static_cast<int>(kTransformFailed), [&]() -> int {
    std::string text;
    int r = host.Transform(input, stylesheet, text);
    if (r != 1) return r;
    if (TrimBlanks(text).empty()) return kTransformFailed;
    if (host.PrepareDestination(output, {input, stylesheet}) == kReadOnly) return kReadOnly;
    DeclareUtf8(text);
    host.WriteNewFile(output, text);
    return 1;
  });
}

long XmlFromXmlToXml(XsltHost& host, const std::string& source, const std::string& destination,
                     const std::string& stylesheet, long* err) {
  return CatchFailure(
      "XmlFromXmlToXml",
      [&]() -> long {
        if (long refused = CheckFiles(host, destination, {source, stylesheet}, err)) return refused;
        return XslTransformFile(host, source, destination, stylesheet);
      },
      [&](int) { return TransformFailed(err); });
}

long XmlFromMarcToXml(XsltHost& host, const std::string& source, const std::string& destination,
                      const std::string& stylesheet, long* err) {
  return FailureAsValue("XmlFromMarcToXml", kTransformFailed, [&]() -> long {
    if (long refused = CheckFiles(host, destination, {source, stylesheet}, err)) return refused;
    std::unique_ptr<TemporaryFile> marcXml = host.MakeTempFile();
    long inner = 0;
    long n = host.MarcToMarcXml(source, marcXml->Path(), inner);
    if (n == 0 || inner != 0) {
      // A source without records is no failure: the code stays as the caller set it.
      if (inner != 0) ReportCode(err, inner);
      return 0;
    }
    int r = XslTransformFile(host, marcXml->Path(), destination, stylesheet);
    if (r < 0) {
      ReportCode(err, r);
      return r;
    }
    return n;
  });
}

long MarcFromMarcXmlToXml(XsltHost& host, const std::string& source, const std::string& destination,
                          const std::string& stylesheet, long* err) {
  return CatchFailure(
      "MarcFromMarcXmlToXml",
      [&]() -> long {
        std::unique_ptr<TemporaryFile> mnemonic = host.MakeTempFile();
        if (long refused = CheckFiles(host, destination, {source, stylesheet}, err)) return refused;
        int r = XslTransformFile(host, source, mnemonic->Path(), stylesheet);
        if (r < 0) {
          ReportCode(err, r);
          return r;
        }
        long inner = 0;
        long n = host.MnemonicToMarc(mnemonic->Path(), destination, inner);
        if (inner != 0) ReportCode(err, inner);
        return n;
      },
      [&](int) { return TransformFailed(err); });
}

long XmlFromXmlToMarc(XsltHost& host, const std::string& source, const std::string& destination,
                      const std::string& firstStylesheet, const std::string& secondStylesheet, long* err) {
  // One inner code serves both steps; this pipeline hands its codes back as its result.
  long inner = 0;
  return CatchFailure(
      "XmlFromXmlToMarc",
      [&]() -> long {
        std::unique_ptr<TemporaryFile> between = host.MakeTempFile();
        if (long refused = CheckFiles(host, destination, {source, firstStylesheet, secondStylesheet}, err))
          return refused;
        long r = XmlFromXmlToXml(host, source, between->Path(), firstStylesheet, &inner);
        if (r < 0) return inner != 0 ? inner : r;
        r = MarcFromMarcXmlToXml(host, between->Path(), destination, secondStylesheet, &inner);
        if (r < 0) return inner != 0 ? inner : r;
        // A make that failed gives no records and its code; the code is the answer.
        if (r == 0 && inner != 0) return inner;
        return r;
      },
      [&](int) { return inner != 0 ? inner : kTransformFailed; });
}

}  // namespace tw
