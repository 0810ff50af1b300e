// WMI access and graphics adapters: the wrapper and the system's query against Wine's
// real WMI service; the property readers and CGraphicsAdapter on a table object,
// because Wine's own instances cannot be given odd values (they refuse Put).
#include <gtest/gtest.h>

#include <windows.h>
#include <oleauto.h>
#include <wbemcli.h>

#include <functional>
#include <map>
#include <string>
#include <thread>

#include "rilo/IArray.h"
#include "rilo/IGraphicsAdapter.h"
#include "rilo/ISystem.h"
#include "rilo/interfaceCast.h"
#include "rilo/win32/CGraphicsAdapter.h"
#include "rilo/win32/CSystem.h"
#include "rilo/win32/CWinString.h"
#include "rilo/win32/CWmiWrapper.h"
#include "rilo/win32/wmiProperties.h"
#include "../support/textOf.h"

using namespace rilo;
using namespace rilo::win32;

namespace {

// Runs the body on a new thread, whose COM state is its own.
void onFreshThread(const std::function<void()>& body) {
    std::thread thread(body);
    thread.join();
}

TEST(WinString, HoldsABstrCopyAndNullForNull) {
    CWinString none{String()};
    EXPECT_EQ(nullptr, none.get());
    CWinString empty{String::empty()};
    ASSERT_NE(nullptr, empty.get());
    EXPECT_EQ(0u, SysStringLen(empty.get()));
    CWinString text{String("WQL")};
    ASSERT_NE(nullptr, text.get());
    EXPECT_EQ(3u, SysStringLen(text.get()));
    EXPECT_EQ(std::wstring(L"WQL"), std::wstring(text.get()));
}

TEST(WmiWrapper, ConnectsWithEitherLocatorAndEndsItsOwnComInitialisation) {
    for (bool administrative : {false, true}) {
        HRESULT connected = E_FAIL, again = E_FAIL;
        onFreshThread([&] {
            {
                P<CWmiWrapper> wmi = adopt(new CWmiWrapper(administrative));
                connected = wmi->getResult();
            }
            again = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
            if (SUCCEEDED(again)) CoUninitialize();
        });
        EXPECT_EQ(S_OK, connected) << administrative;
        // S_OK, not S_FALSE: the wrapper's CoUninitialize balanced its CoInitializeEx.
        EXPECT_EQ(S_OK, again) << administrative;
    }
}

TEST(WmiWrapper, ConnectsOnASingleThreadedApartmentAndLeavesItInitialised) {
    HRESULT connected = E_FAIL, query = E_FAIL, again = E_FAIL;
    onFreshThread([&] {
        ASSERT_EQ(S_OK, CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
        {
            P<CWmiWrapper> wmi = adopt(new CWmiWrapper(false));
            connected = wmi->getResult();
            IEnumWbemClassObject* objects = nullptr;
            query = wmi->execQuery(String::lit("SELECT * FROM Win32_VideoController"), &objects, 0x30, nullptr);
            if (objects) objects->Release();
        }
        again = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        CoUninitialize();
        CoUninitialize();
    });
    EXPECT_TRUE(SUCCEEDED(connected)) << std::hex << connected;
    EXPECT_EQ(S_OK, query) << std::hex << query;
    // S_FALSE: still initialised, the wrapper did not uninitialise what it did not start.
    EXPECT_EQ(S_FALSE, again);
}

TEST(WmiWrapper, WrongNamespaceLeavesNoServicesToQuery) {
    HRESULT connected = S_OK, query = S_OK, recorded = S_OK;
    onFreshThread([&] {
        P<CWmiWrapper> wmi = adopt(new CWmiWrapper(false, String::lit(L"ROOT\\NOSUCHNAMESPACE")));
        connected = wmi->getResult();
        IEnumWbemClassObject* objects = nullptr;
        query = wmi->execQuery(String::lit("SELECT * FROM Win32_VideoController"), &objects, 0x30, nullptr);
        recorded = wmi->getResult();
        EXPECT_EQ(nullptr, objects);
    });
    EXPECT_EQ(static_cast<HRESULT>(0x8004100E), connected);  // WBEM_E_INVALID_NAMESPACE
    EXPECT_EQ(static_cast<HRESULT>(0x80070006), query);
    EXPECT_EQ(static_cast<HRESULT>(0x80070006), recorded);
}

TEST(GraphicsAdapters, TheSystemFindsWinesAdapter) {
    P<IArray> adapters;
    onFreshThread([&] { adapters = getSystem()->getGraphicsAdapters(); });
    ASSERT_TRUE(adapters);
    ASSERT_EQ(1, adapters->getCount());
    const IGraphicsAdapter* adapter = interfaceCast<IGraphicsAdapter>(adapters->getAt(0));
    ASSERT_NE(nullptr, adapter);
    EXPECT_EQ(L"VideoController1", show(adapter->getDeviceID()));
    EXPECT_FALSE(adapter->getName().isNull());
    EXPECT_GT(adapter->getName().length(), 0);
    EXPECT_GT(adapter->getDriverVersion().length(), 0);
    EXPECT_GT(adapter->getInstalledDisplayDrivers().length(), 0);
    EXPECT_EQ(536870912, adapter->getAdapterRAM());
    EXPECT_EQ(0, adapter->getConfigManagerErrorCode());
    EXPECT_EQ(32, adapter->getBitsPerPixel());
    EXPECT_EQ(0, adapter->getRefreshRate());
    EXPECT_EQ(1024, adapter->getResolution().width);
    EXPECT_EQ(768, adapter->getResolution().height);
}

// A WMI object answering Get from a table of values; everything else is not offered.
class CTableObject : public IWbemClassObject {
public:
    ~CTableObject() {
        for (auto& entry : m_values) VariantClear(&entry.second);
    }
    void put(const std::wstring& name, const VARIANT& value) {
        VARIANT copy;
        VariantInit(&copy);
        VariantCopy(&copy, const_cast<VARIANT*>(&value));
        m_values[name] = copy;
    }
    LONG references() const { return m_references; }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, __uuidof(IWbemClassObject))) {
            *out = this;
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&m_references)); }
    ULONG STDMETHODCALLTYPE Release() override { return static_cast<ULONG>(InterlockedDecrement(&m_references)); }

    HRESULT STDMETHODCALLTYPE Get(LPCWSTR name, LONG, VARIANT* value, CIMTYPE*, LONG*) override {
        auto found = m_values.find(name);
        if (found == m_values.end()) return WBEM_E_NOT_FOUND;
        return VariantCopy(value, &found->second);
    }

    HRESULT STDMETHODCALLTYPE GetQualifierSet(IWbemQualifierSet**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Put(LPCWSTR, LONG, VARIANT*, CIMTYPE) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Delete(LPCWSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetNames(LPCWSTR, LONG, VARIANT*, SAFEARRAY**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE BeginEnumeration(LONG) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Next(LONG, BSTR*, VARIANT*, CIMTYPE*, LONG*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE EndEnumeration() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetPropertyQualifierSet(LPCWSTR, IWbemQualifierSet**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Clone(IWbemClassObject**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetObjectText(LONG, BSTR*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SpawnDerivedClass(LONG, IWbemClassObject**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SpawnInstance(LONG, IWbemClassObject**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE CompareTo(LONG, IWbemClassObject*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetPropertyOrigin(LPCWSTR, BSTR*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE InheritsFrom(LPCWSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetMethod(LPCWSTR, LONG, IWbemClassObject**, IWbemClassObject**) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE PutMethod(LPCWSTR, LONG, IWbemClassObject*, IWbemClassObject*) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE DeleteMethod(LPCWSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE BeginMethodEnumeration(LONG) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE NextMethod(LONG, BSTR*, IWbemClassObject**, IWbemClassObject**) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE EndMethodEnumeration() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetMethodQualifierSet(LPCWSTR, IWbemQualifierSet**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetMethodOrigin(LPCWSTR, BSTR*) override { return E_NOTIMPL; }

private:
    std::map<std::wstring, VARIANT> m_values;
    LONG m_references = 1;
};

// Values a table object can hold (the referenced integer lives as long as the tests).
LONG referencedNumber = 24;

VARIANT nullValue() { VARIANT v; VariantInit(&v); V_VT(&v) = VT_NULL; return v; }
VARIANT emptyValue() { VARIANT v; VariantInit(&v); return v; }
VARIANT int32Value(LONG n) { VARIANT v; VariantInit(&v); V_VT(&v) = VT_I4; V_I4(&v) = n; return v; }
VARIANT uint64Value(ULONGLONG n) { VARIANT v; VariantInit(&v); V_VT(&v) = VT_UI8; V_UI8(&v) = n; return v; }
VARIANT int32Reference() { VARIANT v; VariantInit(&v); V_VT(&v) = VT_BYREF | VT_I4; V_I4REF(&v) = &referencedNumber; return v; }
// The table object copies the value, so these texts are freed when the value is.
VARIANT textValue(const wchar_t* text) { VARIANT v; VariantInit(&v); V_VT(&v) = VT_BSTR; V_BSTR(&v) = SysAllocString(text); return v; }
VARIANT textArray() {
    VARIANT v;
    VariantInit(&v);
    SAFEARRAY* array = SafeArrayCreateVector(VT_BSTR, 0, 2);
    LONG index = 0;
    BSTR first = SysAllocString(L"first");
    SafeArrayPutElement(array, &index, first);
    SysFreeString(first);
    V_VT(&v) = VT_ARRAY | VT_BSTR;
    V_ARRAY(&v) = array;
    return v;
}

struct ReaderRow {
    const char* what;
    std::function<VARIANT()> value;  // null: the property is missing
    char reader;                     // 't' text, '4' int32, '8' int64
    bool succeeds;
    std::wstring text;
    int64_t number;
};

TEST(WmiReaders, ConvertTheTableObjectsValues) {
    const ReaderRow rows[] = {
        {"NULL number", nullValue, '4', false, L"", -1},
        {"NULL number, 64 bits", nullValue, '8', false, L"", -1},
        {"missing number", nullptr, '8', false, L"", -1},
        {"missing text", nullptr, 't', false, L"", -1},
        {"-1 as 64 bits", [] { return int32Value(-1); }, '8', true, L"", -1},
        {"number as text", [] { return int32Value(42); }, 't', true, L"42", -1},
        {"text as number", [] { return textValue(L"16"); }, '4', true, L"", 16},
        {"text that is no number", [] { return textValue(L"abc"); }, '4', false, L"", -1},
        {"reference to a number", int32Reference, '4', true, L"", 24},
        {"reference to a number, 64 bits", int32Reference, '8', true, L"", 24},
        {"64-bit value cut to its low 32 bits", [] { return uint64Value(0x100000005ULL); }, '4', true, L"", 5},
        {"64-bit value whole", [] { return uint64Value(0x100000005ULL); }, '8', true, L"", 0x100000005LL},
        {"empty text", emptyValue, 't', true, L"", -1},
        {"NULL text", nullValue, 't', true, L"", -1},
        {"array of texts", textArray, 't', false, L"", -1},
    };
    for (const ReaderRow& row : rows) {
        CTableObject object;
        if (row.value) {
            VARIANT v = row.value();
            object.put(L"P", v);
            VariantClear(&v);
        }
        HRESULT result = E_UNEXPECTED;
        if (row.reader == 't') {
            String text = String::lit("unchanged");
            result = getWmiStringProperty(&object, "P", text);
            EXPECT_EQ(row.text, show(text)) << row.what;
        } else if (row.reader == '4') {
            int32_t number = 7;
            result = getWmiInt32Property(&object, "P", number);
            EXPECT_EQ(row.number, number) << row.what;
        } else {
            int64_t number = 7;
            result = getWmiInt64Property(&object, "P", number);
            EXPECT_EQ(row.number, number) << row.what;
        }
        EXPECT_EQ(row.succeeds, SUCCEEDED(result)) << row.what << " " << std::hex << result;
        EXPECT_EQ(1, object.references()) << row.what;
    }
}

TEST(WmiReaders, EmptyAndNullNumbersAnswerEFail) {
    CTableObject object;
    object.put(L"Null", nullValue());
    object.put(L"Empty", emptyValue());
    int32_t number = 0;
    EXPECT_EQ(E_FAIL, getWmiInt32Property(&object, "Null", number));
    EXPECT_EQ(E_FAIL, getWmiInt32Property(&object, "Empty", number));
    String text;
    EXPECT_EQ(S_OK, getWmiStringProperty(&object, "Null", text));
}

struct AdapterRow {
    const char* what;
    const wchar_t* property;
    std::function<VARIANT()> value;
    std::function<void(const CGraphicsAdapter&)> check;
};

TEST(GraphicsAdapter, FallsBackPerPropertyOnTheTableObject) {
    const AdapterRow rows[] = {
        {"refresh rate NULL", L"CurrentRefreshRate", nullValue,
         [](const CGraphicsAdapter& a) { EXPECT_EQ(0, a.getRefreshRate()); }},
        {"AdapterRAM -1", L"AdapterRAM", [] { return int32Value(-1); },
         [](const CGraphicsAdapter& a) { EXPECT_EQ(4294967295LL, a.getAdapterRAM()); }},
        {"AdapterRAM missing", L"Unrelated", [] { return int32Value(1); },
         [](const CGraphicsAdapter& a) { EXPECT_EQ(-1, a.getAdapterRAM()); }},
        {"Name VT_I4 42", L"Name", [] { return int32Value(42); },
         [](const CGraphicsAdapter& a) { EXPECT_EQ(L"42", show(a.getName())); }},
        {"bits VT_BSTR \"16\"", L"CurrentBitsPerPixel", [] { return textValue(L"16"); },
         [](const CGraphicsAdapter& a) { EXPECT_EQ(16, a.getBitsPerPixel()); }},
        {"bits \"abc\"", L"CurrentBitsPerPixel", [] { return textValue(L"abc"); },
         [](const CGraphicsAdapter& a) { EXPECT_EQ(0, a.getBitsPerPixel()); }},
        {"bits VT_BYREF|VT_I4", L"CurrentBitsPerPixel", int32Reference,
         [](const CGraphicsAdapter& a) { EXPECT_EQ(24, a.getBitsPerPixel()); }},
        {"VT_EMPTY text", L"DriverVersion", emptyValue,
         [](const CGraphicsAdapter& a) { EXPECT_EQ(L"", show(a.getDriverVersion())); }},
        {"VT_ARRAY|VT_BSTR text", L"InstalledDisplayDrivers", textArray,
         [](const CGraphicsAdapter& a) { EXPECT_EQ(L"", show(a.getInstalledDisplayDrivers())); }},
    };
    for (const AdapterRow& row : rows) {
        SCOPED_TRACE(row.what);
        CTableObject object;
        VARIANT v = row.value();
        object.put(row.property, v);
        VariantClear(&v);
        P<CGraphicsAdapter> adapter = adopt(new CGraphicsAdapter(&object));
        row.check(*adapter);
        // Every other property is missing: the table's fallbacks.
        if (std::wstring(row.property) != L"Name") {
            EXPECT_EQ(L"", show(adapter->getName()));
        }
        EXPECT_EQ(-1, adapter->getConfigManagerErrorCode());
        EXPECT_EQ(0, adapter->getResolution().width);
        EXPECT_EQ(0, adapter->getResolution().height);
        // No reference to the object is kept.
        EXPECT_EQ(1, object.references());
    }
}

TEST(GraphicsAdapter, NullObjectLeavesTheStartingValues) {
    P<CGraphicsAdapter> adapter = adopt(new CGraphicsAdapter(nullptr));
    for (const String& text : {adapter->getDeviceID(), adapter->getName(), adapter->getInstalledDisplayDrivers(),
                               adapter->getDriverVersion()})
        EXPECT_EQ(L"", show(text));
    EXPECT_EQ(-1, adapter->getAdapterRAM());
    EXPECT_EQ(-1, adapter->getConfigManagerErrorCode());
    EXPECT_EQ(0, adapter->getResolution().width);
    EXPECT_EQ(0, adapter->getResolution().height);
    EXPECT_EQ(-1, adapter->getBitsPerPixel());
    EXPECT_EQ(-1, adapter->getRefreshRate());
}

} // namespace
