#pragma once
// Byte strings: COM strings whose characters each carry one byte (MARC-8 in, UTF-8 out).
// Under a single-byte ANSI code page a byte is the character it denotes there, as the
// record engine widens and narrows them; under a multi-byte code page, where a byte alone
// may denote nothing, each byte is the UTF-16 unit of the same value, so none is lost.
#include <windows.h>
#include <oleauto.h>

#include <string>
#include <string_view>

namespace tw::com {

// `codePage` is the ANSI code page in the libraries; tests name others.
std::string ByteStringToBytes(const wchar_t* s, std::size_t n, UINT codePage = CP_ACP);
// The same into `bytes`, whose memory is reused.
void ByteStringToBytes(const wchar_t* s, std::size_t n, UINT codePage, std::string& bytes);
// A new COM string, or null when there is no memory for it.
BSTR BytesToByteString(std::string_view bytes, UINT codePage = CP_ACP);

}  // namespace tw::com
