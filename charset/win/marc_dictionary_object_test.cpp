// MARCDictionary as the record engine meets it: the registered server created by its ProgID,
// MARC8UTF8 looked up by name and called with one by-reference VARIANT holding a byte string.
#include <gtest/gtest.h>

#include <windows.h>
#include <oleauto.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "byte_string.h"
#include "com_ptr.h"
#include "marc_dictionary.h"
#include "test_support.h"
#include "utf16_to_utf8.h"
#include "variant.h"

namespace tw::charset::win {
namespace {

using com::ComPtr;
using com::Variant;

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string Hex(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text;
  for (unsigned char b : bytes) {
    if (!text.empty()) text += ' ';
    text += kDigits[b >> 4];
    text += kDigits[b & 0x0F];
  }
  return text;
}

// The decoder as the native build tests it, with its own UTF-16 to UTF-8: whatever the
// server gives back must be exactly this, byte for byte.
class Reference {
 public:
  Reference() : db_(ReadFile(TW_EASTASIAN_DB)), dictionary_(Span(), PortableUtf16ToUtf8) {}
  std::string Convert(std::string_view marc8) { return dictionary_.MARC8UTF8(marc8).text; }

 private:
  std::span<const unsigned char> Span() const {
    return {reinterpret_cast<const unsigned char*>(db_.data()), db_.size()};
  }
  std::string db_;
  MarcDictionary dictionary_;
};

class MarcDictionaryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(CoInitialize(nullptr), S_OK);
    dictionary_ = Create();
    ASSERT_TRUE(dictionary_) << "twCharacterSet.MARCDictionary is not registered";
  }
  void TearDown() override {
    dictionary_.Reset();
    CoUninitialize();
  }

  static ComPtr<IDispatch> Create() {
    ComPtr<IDispatch> dispatch;
    CLSID clsid;
    if (SUCCEEDED(CLSIDFromProgID(L"twCharacterSet.MARCDictionary", &clsid)))
      CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch, dispatch.PutVoid());
    return dispatch;
  }

  HRESULT Invoke(VARIANT* args, UINT count, VARIANT* result) {
    OLECHAR name[] = L"MARC8UTF8";
    LPOLESTR names[] = {name};
    DISPID id = 0;
    HRESULT hr = dictionary_->GetIDsOfNames(IID_NULL, names, 1, LOCALE_SYSTEM_DEFAULT, &id);
    if (FAILED(hr)) return hr;
    DISPPARAMS params = {args, nullptr, count, 0};
    return dictionary_->Invoke(id, IID_NULL, LOCALE_SYSTEM_DEFAULT, DISPATCH_METHOD, &params, result, nullptr, nullptr);
  }

  // As the engine does it: the bytes widened, passed by reference, the result narrowed.
  std::string Convert(std::string_view marc8) {
    Variant text;
    text->vt = VT_BSTR;
    text->bstrVal = com::BytesToByteString(marc8);
    VARIANT byRef;
    VariantInit(&byRef);
    byRef.vt = VT_BYREF | VT_VARIANT;
    byRef.pvarVal = text.Get();
    Variant result;
    HRESULT hr = Invoke(&byRef, 1, result.Get());
    EXPECT_EQ(hr, S_OK);
    EXPECT_EQ(result->vt, VT_BSTR);
    if (hr != S_OK || result->vt != VT_BSTR) return "(call failed)";
    return com::ByteStringToBytes(result->bstrVal, SysStringLen(result->bstrVal));
  }

  static bool EngineBeside() { return GetFileAttributesA("twEngine.dll") != INVALID_FILE_ATTRIBUTES; }

  ComPtr<IDispatch> dictionary_;
};

TEST_F(MarcDictionaryTest, EveryByteCrossesAsTheDecoderDecodesIt) {
  // Under code page 1252 five bytes (81 8D 8F 90 9D) have no character of their own and
  // UTF-8 is full of them: none may be lost or changed on the way in or out.
  Reference reference;
  std::string all;
  for (int b = 0; b < 256; ++b) {
    const std::string one(1, static_cast<char>(b));
    EXPECT_EQ(Hex(Convert(one)), Hex(reference.Convert(one))) << "byte " << b;
    all += one;
  }
  EXPECT_EQ(Hex(Convert(all)), Hex(reference.Convert(all)));
}

TEST_F(MarcDictionaryTest, Cases) {
  struct Case {
    const char* name;
    std::string marc8;
    std::string utf8;
  };
  // clang-format off
  const Case cases[] = {
      {"empty text", "", ""},
      {"plain ASCII, nothing appended", "abc", "abc"},
      {"ANSEL grave moves behind its base", "\xE1" "a", "a\xCC\x80"},
      {"ANSEL acute: a byte without a 1252 character", "\xE2" "a", "a\xCC\x81"},
      {"Cyrillic as G0", "\x1B(Na", "\xD0\x90"},
      {"escape as the last byte", "a\x1B", "a\x1B"},
      {"escape and intermediate as the last bytes", "a\x1B(", "a\x1B("},
      {"an incomplete multi-byte designation at the end", "\x1B$)", "\x1B$)"},
      {"ANSEL as G1 with the intermediate !", "\x1B)!EA\xE2" "e", "Ae\xCC\x81"},
      {"a line end passes", "a\r\n", "a\r\n"},
  };
  // clang-format on
  for (const Case& c : cases) EXPECT_EQ(Hex(Convert(c.marc8)), Hex(c.utf8)) << c.name;
}

TEST_F(MarcDictionaryTest, EastAsianCharactersThroughTheEngine) {
  ASSERT_TRUE(EngineBeside()) << "twEngine.dll is not built beside this library";
  struct Case {
    const char* name;
    std::string marc8;
    std::string utf8;
  };
  // clang-format off
  const Case cases[] = {
      {"one character, then ASCII again", "\x1B$1!0!\x1B(BA", "\xE4\xB8\x80" "A"},
      {"the alternative code point wins", "\x1B$1!0W", "\xE4\xBA\x99"},
      {"private use area", "\x1B$1!*!", "\xEE\xA3\x90"},
      {"East Asian as G1, in the high half", "\x1B$)1\xA1\xB0\xA1", "\xE4\xB8\x80"},
      {"beyond the BMP: four bytes", "\x1B$1!uY", "\xF0\xA1\x8B\x84"},
      {"a code the table lacks needs no engine", "\x1B$1~~~", "{?}"},
  };
  // clang-format on
  for (const Case& c : cases) EXPECT_EQ(Hex(Convert(c.marc8)), Hex(c.utf8)) << c.name;
}

TEST_F(MarcDictionaryTest, DesignationsStartAfreshWithEveryText) {
  // The engine keeps one object for a whole file; a designation left open at the end of one
  // field must not turn the next field into Cyrillic or East Asian codes.
  EXPECT_EQ(Hex(Convert("\x1B(N")), "");
  EXPECT_EQ(Hex(Convert("a")), "61");
  EXPECT_EQ(Hex(Convert("\x1B$1!0")), Hex("\x1B$1!0"));
  EXPECT_EQ(Hex(Convert("abc")), Hex("abc"));
}

TEST_F(MarcDictionaryTest, CutEastAsianCodeGivesTheCallersTextBackAsACopy) {
  // The text holds a character that code page 1252 lacks, so narrowing and widening it again
  // would change it: what comes back must be the caller's text itself, in a string of its own.
  const wchar_t text[] = L"\x4E00\x1B$1!0";
  const UINT length = static_cast<UINT>(std::size(text) - 1);
  Variant argument;
  argument->vt = VT_BSTR;
  argument->bstrVal = SysAllocStringLen(text, length);
  Variant result;
  ASSERT_EQ(Invoke(argument.Get(), 1, result.Get()), S_OK);
  ASSERT_EQ(result->vt, VT_BSTR);
  EXPECT_NE(result->bstrVal, argument->bstrVal);
  EXPECT_EQ(std::wstring(result->bstrVal, SysStringLen(result->bstrVal)), std::wstring(text, length));
  // The caller's own string is untouched and still its own to free.
  EXPECT_EQ(std::wstring(argument->bstrVal, SysStringLen(argument->bstrVal)), std::wstring(text, length));
  // The object goes on converting.
  // clang-format off
  EXPECT_EQ(Hex(Convert("\xE1" "a")), Hex("a\xCC\x80"));
  // clang-format on
}

TEST_F(MarcDictionaryTest, SwallowedFailureLeavesItsOwnNumberForADebugger) {
  // The caller only gets its text back; someone watching with a debugger must still see
  // which of the library's errors it was (103: the East Asian code is cut short).
  const std::vector<std::string> lines = test::DebugLinesOf([&] { EXPECT_EQ(Convert("\x1B$1!0"), "\x1B$1!0"); });
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "Tarnwick: failure 0x8004012F caught in MARCDictionary::MARC8UTF8\n");
}

TEST_F(MarcDictionaryTest, ArgumentForms) {
  // The engine passes a VARIANT by reference; a plain or by-reference string means the same.
  const std::string expected = "a\xCC\x80";
  Variant text;
  text->vt = VT_BSTR;
  // clang-format off
  text->bstrVal = com::BytesToByteString("\xE1" "a");
  // clang-format on
  const BSTR original = text->bstrVal;

  VARIANT forms[3];
  VariantInit(&forms[0]);
  forms[0].vt = VT_BYREF | VT_VARIANT;
  forms[0].pvarVal = text.Get();
  VariantInit(&forms[1]);
  forms[1].vt = VT_BYREF | VT_BSTR;
  forms[1].pbstrVal = &text->bstrVal;
  forms[2] = *text.Get();  // shares the string; not cleared here
  for (VARIANT& form : forms) {
    Variant result;
    ASSERT_EQ(Invoke(&form, 1, result.Get()), S_OK) << "type " << form.vt;
    ASSERT_EQ(result->vt, VT_BSTR);
    EXPECT_EQ(Hex(com::ByteStringToBytes(result->bstrVal, SysStringLen(result->bstrVal))), Hex(expected));
    // The argument stays the caller's: same string, same text.
    EXPECT_EQ(text->vt, VT_BSTR);
    EXPECT_EQ(text->bstrVal, original);
    // clang-format off
    EXPECT_EQ(Hex(com::ByteStringToBytes(text->bstrVal, SysStringLen(text->bstrVal))), Hex("\xE1" "a"));
    // clang-format on
  }
}

TEST_F(MarcDictionaryTest, WrongArgumentCountsFail) {
  Variant args[2];
  for (Variant& a : args) {
    a->vt = VT_BSTR;
    a->bstrVal = SysAllocString(L"a");
  }
  VARIANT raw[2] = {*args[0].Get(), *args[1].Get()};
  for (UINT count : {0u, 2u}) {
    Variant result;
    EXPECT_TRUE(FAILED(Invoke(raw, count, result.Get()))) << count << " arguments";
    EXPECT_EQ(result->vt, VT_EMPTY);
  }
}

TEST_F(MarcDictionaryTest, SharedRecordsCrossByteForByte) {
  // Whole MARC-8 records (leader, directory, every field), as a break hands them over.
  Reference reference;
  const char* files[] = {"brkrtest.mrc",
                         "diacritic4.mrc",
                         "cyrillic_capital_e.mrc",
                         "greekmissingcharsetchange.mrc",
                         "chinese_mangled_multibyte.mrc",
                         "incomplete_esc_seq.mrc"};
  for (const char* file : files) {
    const std::string bytes = ReadFile(std::string(TW_SHARED_DATA) + "/records/" + file);
    ASSERT_FALSE(bytes.empty()) << file;
    std::size_t records = 0;
    for (std::size_t pos = 0, end; (end = bytes.find('\x1D', pos)) != std::string::npos; pos = end + 1, ++records) {
      const std::string_view record = std::string_view(bytes).substr(pos, end + 1 - pos);
      EXPECT_EQ(Hex(Convert(record)), Hex(reference.Convert(record))) << file << " record " << records;
    }
    EXPECT_GT(records, 0u) << file;
  }
}

}  // namespace
}  // namespace tw::charset::win
