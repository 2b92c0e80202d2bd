// The four entry points of the in-process server, exported undecorated through the .def file.
#include "com_server.h"
#include "marc_dictionary_object.h"

namespace {

using tw::com::ServerClass;

const ServerClass kClasses[] = {
    {{&CLSID_MARCDictionary, "twCharacterSet.MARCDictionary", "twCharacterSet.MARCDictionary"},
     &tw::com::CreateObject<tw::charset::win::MARCDictionaryObject>},
};

const tw::com::ComServer kServer = {&LIBID_twCharacterSet, kClasses};

}  // namespace

STDAPI DllGetClassObject(REFCLSID clsid, REFIID riid, LPVOID* out) {
  return tw::com::ServerGetClassObject(kServer, clsid, riid, out);
}

STDAPI DllCanUnloadNow() { return tw::com::CanUnloadNow(); }

STDAPI DllRegisterServer() { return tw::com::ServerRegister(kServer); }

STDAPI DllUnregisterServer() { return tw::com::ServerUnregister(kServer); }
