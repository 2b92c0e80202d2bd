// MARCXML and the XSLT pipelines: the exports convert their arguments, run the portable
// core and hand back its codes. No exception leaves.
#include <windows.h>

#include <string>

#include "charset_bridge.h"
#include "engine_state.h"
#include "failure_boundary.h"
#include "marcxml_writer.h"
#include "run_host.h"
#include "win_files.h"
#include "xslt_host.h"

using namespace tw;
using namespace tw::win;

namespace {

// A source that cannot be read is left to the run, which reports why.
bool SourceHasMultipleRecords(const char* path) {
  // Only a Failure is caught. It is noted under the SXMLMARCFILE label and answers false, so no
  // prefix is chosen for an unreadable file.
  try {
    FileSource source(path);
    return HasMultipleRecords(source);
  } catch (const Failure& f) {
    NoteCaughtFailure("SXMLMARCFILE's prefix check", f.number);
    return false;
  }
}

// A NULL argument becomes an empty path, so the pipelines never see a null pointer.
std::string PathOf(const char* p) { return p ? p : ""; }

template <class Pipeline>
long RunPipeline(const char* where, Pipeline&& pipeline) {
  // Each call makes its own SystemAutomation and host, so no component outlives one export. A
  // failure escaping the pipeline gives -6 and leaves err untouched.
  return FailureAsValue(where, -6L, [&] {
    SystemAutomation automation;
    WinXsltHost host(automation);
    return pipeline(host);
  });
}

}  // namespace

extern "C" {

long __stdcall SXMLMARCFILE(const char* source, const char* destination, long usePrefix, long* err) {
  State().engineStatus = 0;
  long result = FailureAsNegativeCode("SXMLMARCFILE", err, [&]() -> long {
    if (!source || !destination) Fail(kInvalidCall);
    // The prefix is used only when usePrefix is exactly 1 and the check finds multiple records;
    // any other value stores an empty prefix. It is decided before the files are checked and stays
    // in the engine state until the next call.
    State().xmlPrefix =
        usePrefix == 1 && SourceHasMultipleRecords(source) ? std::string(kMarcXmlPrefix) : std::string();
    // A refusal goes to the caller through err, and the export returns 0 without opening either
    // file.
    if (long refused = CheckRunFiles(source, destination, true)) return ReportCode(err, refused), 0;
    FileSource in(source);
    FileSink out(destination);
    RunHost run;
    EngineHost host = run.Host();
    MarcXmlResult r = RunMarcXml(in, out, State().xmlPrefix, host);
    // The record status is stored before Close, so it is kept even when closing the output fails.
    State().engineStatus = r.recordStatus;
    out.Close();
    return r.count;
  });
  // This sits outside the guard, so the converter is released after every run, failed or not.
  ReleaseCharsetDictionary();
  return result;
}

long __stdcall SXMLFROMXMLTOXML(const char* source, const char* destination, const char* stylesheet, long* err) {
  // The pipeline receives err itself and its return value becomes the export's result.
  return RunPipeline("SXMLFROMXMLTOXML", [&](XsltHost& host) {
    return XmlFromXmlToXml(host, PathOf(source), PathOf(destination), PathOf(stylesheet), err);
  });
}

long __stdcall SXMLFROMMARCTOXML(const char* source, const char* destination, const char* stylesheet, long* err) {
  return RunPipeline("SXMLFROMMARCTOXML", [&](XsltHost& host) {
    return XmlFromMarcToXml(host, PathOf(source), PathOf(destination), PathOf(stylesheet), err);
  });
}

long __stdcall SMARCFROMMARCXMLTOXML(const char* source, const char* destination, const char* stylesheet, long* err) {
  return RunPipeline("SMARCFROMMARCXMLTOXML", [&](XsltHost& host) {
    return MarcFromMarcXmlToXml(host, PathOf(source), PathOf(destination), PathOf(stylesheet), err);
  });
}

long __stdcall SXMLFROMXMLTOMARC(const char* source, const char* destination, const char* firstStylesheet,
                                 const char* secondStylesheet, long* err) {
  return RunPipeline("SXMLFROMXMLTOMARC", [&](XsltHost& host) {
    return XmlFromXmlToMarc(host, PathOf(source), PathOf(destination), PathOf(firstStylesheet),
                            PathOf(secondStylesheet), err);
  });
}

}  // extern "C"
