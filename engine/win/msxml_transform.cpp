#include "msxml_transform.h"

#include "ansi_text.h"

namespace tw::win {
namespace {

constexpr int kNoComponent = -1;
constexpr int kFailed = -6;

// Neither document validates against or fetches anything that its file names: the
// files are data from outside, and no part of the engine reaches the network.
bool Load(AutoObject& document, const std::string& path) {
  if (!document.PutBool(L"async", false) || !document.PutBool(L"resolveExternals", false) ||
      !document.PutBool(L"validateOnParse", false))
    return false;
  Variant file(WideFromAnsi(path).c_str());
  Variant loaded;
  // Whether the file loaded shows later: as a parse error for the input, as a failed
  // transformation for the stylesheet.
  return document.Call(L"load", {&file}, &loaded);
}

// 0 when the document parsed, else its parser's (negative) code; kFailed when the
// component cannot say.
int ParseCode(AutoObject& document) {
  Variant error;
  if (!document.Get(L"parseError", error)) return kFailed;
  AutoObject parseError = AutoObject::From(*error.Get());
  Variant code;
  if (!parseError || !parseError.Get(L"errorCode", code) || FAILED(VariantChangeType(code.Get(), code.Get(), 0, VT_I4)))
    return kFailed;
  long c = code->lVal;
  return c <= 0 ? static_cast<int>(c) : static_cast<int>(-c);
}

}  // namespace

int MsxmlTransform::Run(const std::string& input, const std::string& stylesheet, std::string& output) {
  std::wstring suffix = L".4.0";
  AutoObject sheet = factory_.Create((L"MSXML2.FreeThreadedDOMDocument" + suffix).c_str());
  if (!sheet) {
    suffix.clear();
    sheet = factory_.Create(L"MSXML2.FreeThreadedDOMDocument");
  }
  if (!sheet) return kNoComponent;
  // A stylesheet is data, not a program: no script and no document() reaching other
  // files. A component that does not know the properties refuses them, which is fine.
  Variant off(false);
  for (const wchar_t* property : {L"AllowXsltScript", L"AllowDocumentFunction"}) {
    Variant name(property);
    sheet.Call(L"setProperty", {&name, &off});
  }
  if (!Load(sheet, stylesheet)) return kFailed;

  AutoObject xslTemplate = factory_.Create((L"MSXML2.XSLTemplate" + suffix).c_str());
  if (!xslTemplate) return kNoComponent;
  if (!xslTemplate.PutObject(L"stylesheet", sheet)) return kFailed;

  AutoObject document = factory_.Create((L"MSXML2.DOMDocument" + suffix).c_str());
  if (!document || !Load(document, input)) return kFailed;
  if (int code = ParseCode(document); code != 0) return code;

  Variant made;
  if (!xslTemplate.Call(L"createProcessor", {}, &made)) return kFailed;
  AutoObject processor = AutoObject::From(*made.Get());
  // Some components fail hard when asked to transform without an input.
  if (!processor || !processor.PutObject(L"input", document)) return kFailed;
  Variant done, text;
  if (!processor.Call(L"transform", {}, &done) || !processor.Get(L"output", text)) return kFailed;
  if (text->vt != VT_BSTR) return kFailed;

  BSTR bytes = readUnicode_(text.Get());
  if (bytes)
    output.assign(reinterpret_cast<const char*>(bytes), SysStringByteLen(bytes));
  else
    output.clear();
  SysFreeString(bytes);
  return 1;
}

}  // namespace tw::win
