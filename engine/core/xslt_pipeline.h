#pragma once
// The XSLT transformation of one file and the pipelines that chain it with the engine's
// own conversions. The codes each pipeline hands back, and which of them also go
// through the caller's error pointer, are decided here; the platform supplies the XML
// component, the files and the inner conversions.
#include <memory>
#include <string>
#include <vector>

namespace tw {

// A temporary file of a pipeline; the platform deletes it when its owner goes, whichever
// way the pipeline ends.
class TemporaryFile {
 public:
  virtual ~TemporaryFile() = default;
  virtual const std::string& Path() const = 0;
};

class XsltHost {
 public:
  virtual ~XsltHost() = default;

  // Runs the stylesheet over the input file: 1 with the output as UTF-8 bytes; -1 when
  // the XML component cannot be created; a negative parse code when the input does not
  // parse; -6 for any other failure.
  virtual int Transform(const std::string& input, const std::string& stylesheet, std::string& output) = 0;

  virtual bool FileExists(const std::string& path) = 0;
  // -5 when the destination exists and is read-only or is one of `inputs` (another
  // spelling of the same file included); otherwise deletes it if it exists and gives 0.
  virtual int PrepareDestination(const std::string& destination, const std::vector<std::string>& inputs) = 0;
  // A new empty file in the temporary folder; throws when none can be made.
  virtual std::unique_ptr<TemporaryFile> MakeTempFile() = 0;
  virtual void WriteNewFile(const std::string& path, const std::string& bytes) = 0;

  // The MARCXML writer (without the prefix) and the make, with their own error codes.
  virtual long MarcToMarcXml(const std::string& source, const std::string& destination, long& err) = 0;
  virtual long MnemonicToMarc(const std::string& source, const std::string& destination, long& err) = 0;
  // Run-time failures of these throw Failure (or std::bad_alloc).
};

// 1, -1, -5, -6 or a negative parse code. Empty output (or only blanks) gives -6 and
// leaves the output file alone.
int XslTransformFile(XsltHost& host, const std::string& input, const std::string& output,
                     const std::string& stylesheet);

// The exports' pipelines; `err` may be null.
long XmlFromXmlToXml(XsltHost& host, const std::string& source, const std::string& destination,
                     const std::string& stylesheet, long* err);
long XmlFromMarcToXml(XsltHost& host, const std::string& source, const std::string& destination,
                      const std::string& stylesheet, long* err);
long MarcFromMarcXmlToXml(XsltHost& host, const std::string& source, const std::string& destination,
                          const std::string& stylesheet, long* err);
long XmlFromXmlToMarc(XsltHost& host, const std::string& source, const std::string& destination,
                      const std::string& firstStylesheet, const std::string& secondStylesheet, long* err);

}  // namespace tw
