/*
 * WinXsltHost fulfils the XsltHost interface by handing each call to a Windows-side helper.
 * Transforms run through a new MsxmlTransform built on the shared factory_ and READUNICODE. File
 * checks, destination preparation and temporary files go to the win:: file functions, and the two
 * conversions pass C strings to the engine's exports. Temporary files are wrapped so that callers
 * hold them through TemporaryFile, and WriteNewFile removes a partly written file before the error
 * goes on.
 */
#include "xslt_host.h"

#include <oleauto.h>

#include "failure.h"
#include "msxml_transform.h"
#include "win_files.h"

extern "C" {
BSTR __stdcall READUNICODE(const VARIANT* value);
long __stdcall SXMLMARCFILE(const char* source, const char* destination, long usePrefix, long* err);
long __stdcall SMMAKER(const char* source, const char* destination, long* err);
}

namespace tw::win {

int WinXsltHost::Transform(const std::string& input, const std::string& stylesheet, std::string& output) {
  // A fresh MsxmlTransform is built for every call, so no transform state carries from one call to
  // the next.
  return MsxmlTransform(factory_, READUNICODE).Run(input, stylesheet, output);
}

// Only a result of exactly 1 counts as existing.
bool WinXsltHost::FileExists(const std::string& path) { return win::FileExists(path.c_str()) == 1; }

int WinXsltHost::PrepareDestination(const std::string& destination, const std::vector<std::string>& inputs) {
  return win::PrepareDestination(destination, inputs);
}

namespace {

// Owns the TempFile, so the path stays valid for as long as the wrapper lives.
class PipelineTempFile : public TemporaryFile {
 public:
  explicit PipelineTempFile(TempFile file) : file_(std::move(file)) {}
  const std::string& Path() const override { return file_.Path(); }

 private:
  TempFile file_;
};

}  // namespace

std::unique_ptr<TemporaryFile> WinXsltHost::MakeTempFile() {
  return std::make_unique<PipelineTempFile>(win::MakeTempFile());
}

void WinXsltHost::WriteNewFile(const std::string& path, const std::string& bytes) {
  try {
    FileSink out(path.c_str());
    out.Write(bytes);
    // Close sits inside the try, so an exception from it also deletes the file.
    out.Close();
  } catch (...) {
    // Half an output must not look like a finished one.
    DeleteFileA(path.c_str());
    // The original exception goes on to the caller unchanged after the delete.
    throw;
  }
}

long WinXsltHost::MarcToMarcXml(const std::string& source, const std::string& destination, long& err) {
  // The third argument is fixed at 0 for every call made through the host.
  return SXMLMARCFILE(source.c_str(), destination.c_str(), 0, &err);
}

long WinXsltHost::MnemonicToMarc(const std::string& source, const std::string& destination, long& err) {
  return SMMAKER(source.c_str(), destination.c_str(), &err);
}

}  // namespace tw::win
