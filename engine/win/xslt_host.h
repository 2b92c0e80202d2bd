/*
 * Declares the Windows host, whose only state is a reference to an AutomationFactory that it does
 * not own.
 */
#pragma once
// The pipelines' platform: the XML component, real files and the engine's own exports.
#include "late_bound.h"
#include "xslt_pipeline.h"

namespace tw::win {

class WinXsltHost : public XsltHost {
 public:
  // The factory is held by reference and used by every Transform call, so it must outlive the
  // host.
  explicit WinXsltHost(AutomationFactory& factory) : factory_(factory) {}

  int Transform(const std::string& input, const std::string& stylesheet, std::string& output) override;
  bool FileExists(const std::string& path) override;
  int PrepareDestination(const std::string& destination, const std::vector<std::string>& inputs) override;
  std::unique_ptr<TemporaryFile> MakeTempFile() override;
  void WriteNewFile(const std::string& path, const std::string& bytes) override;
  long MarcToMarcXml(const std::string& source, const std::string& destination, long& err) override;
  long MnemonicToMarc(const std::string& source, const std::string& destination, long& err) override;

 private:
  // Because this is a reference member, the host cannot be assigned after it is constructed.
  AutomationFactory& factory_;
};

}  // namespace tw::win
