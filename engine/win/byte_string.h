#pragma once
// Byte strings: COM strings whose characters each carry one byte. They are widened and
// narrowed with the ANSI code page when it is single-byte; under a multi-byte code page
// each byte is the UTF-16 unit of the same value, so no byte is ever lost.
#include <windows.h>
#include <oleauto.h>

#include <string>
#include <string_view>

namespace tw::win {

BSTR BytesToByteString(std::string_view bytes);
std::string ByteStringToBytes(const wchar_t* s, std::size_t n);

}  // namespace tw::win
