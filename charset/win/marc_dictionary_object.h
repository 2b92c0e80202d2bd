#pragma once
// The COM class MARCDictionary: the byte strings in and out, and the core's decoder
// between them. Whatever fails inside, the caller gets its text back unchanged.
#include "twCharacterSet_h.h"

#include "dispatch.h"
#include "error_info.h"
#include "marc_dictionary.h"
#include "module.h"
#include "ref_counted.h"

namespace tw::charset::win {

class MARCDictionaryObject final : public com::RefCounted<com::Dispatch<_MARCDictionary>> {
 public:
  MARCDictionaryObject();
  MARCDictionaryObject(const MARCDictionaryObject&) = delete;
  MARCDictionaryObject& operator=(const MARCDictionaryObject&) = delete;

  HRESULT Init() { return InitDispatch(IID__MARCDictionary); }

  STDMETHODIMP QueryInterface(REFIID riid, void** out) override;
  STDMETHODIMP MARC8UTF8(BSTR t_string, BSTR* result) override;
  STDMETHODIMP Invoke(DISPID id, REFIID riid, LCID lcid, WORD flags, DISPPARAMS* params, VARIANT* result,
                      EXCEPINFO* excep, UINT* argError) override;

 private:
  ~MARCDictionaryObject() override = default;

  com::ErrorInfoSupport errorInfo_{*this, IID__MARCDictionary};
  MarcDictionary dictionary_;
  std::string bytes_;  // the text of the call, kept so that its memory is reused
};

}  // namespace tw::charset::win
