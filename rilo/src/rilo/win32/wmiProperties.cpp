#include "rilo/win32/wmiProperties.h"

#include <oleauto.h>

#include "rilo/win32/CWinString.h"

namespace rilo {
namespace win32 {

namespace {

/// Clears the value when the reading is done, on every path.
class CClearedVariant {
public:
    CClearedVariant() { VariantInit(&value); }
    ~CClearedVariant() { VariantClear(&value); }
    CClearedVariant(const CClearedVariant&) = delete;
    CClearedVariant& operator=(const CClearedVariant&) = delete;
    VARIANT value;
};

bool isEmptyOrNull(const VARIANT& value) { return V_VT(&value) == VT_EMPTY || V_VT(&value) == VT_NULL; }

/// Converts in place to the first of the kinds that works; the last HRESULT otherwise.
HRESULT convertToOneOf(VARIANT& value, const VARTYPE* kinds, int count) {
    HRESULT result = E_FAIL;
    for (int i = 0; i < count; ++i) {
        result = VariantChangeType(&value, &value, 0, kinds[i]);
        if (SUCCEEDED(result)) return result;
    }
    return result;
}

/// The integer held by a value of one of the integer kinds, through its reference if any.
int64_t integerOf(const VARIANT& value) {
    const bool byRef = (V_VT(&value) & VT_BYREF) != 0;
    switch (V_VT(&value) & VT_TYPEMASK) {
    case VT_I4:
        return byRef ? *V_I4REF(&value) : V_I4(&value);
    case VT_UI4:
        return byRef ? *V_UI4REF(&value) : V_UI4(&value);
    case VT_I8:
        return byRef ? *V_I8REF(&value) : V_I8(&value);
    case VT_UI8:
        return static_cast<int64_t>(byRef ? *V_UI8REF(&value) : V_UI8(&value));
    default:
        return -1;
    }
}

/// The number readers' shared core: the value converted to one of the kinds.
HRESULT getWmiInteger(IWbemClassObject* object, const char* name, const VARTYPE* kinds, int count, int64_t& value) {
    CClearedVariant read;
    HRESULT result = getWmiProperty(object, name, read.value);
    if (FAILED(result)) return result;
    if (isEmptyOrNull(read.value)) return E_FAIL;
    result = convertToOneOf(read.value, kinds, count);
    if (FAILED(result)) return result;
    value = integerOf(read.value);
    return S_OK;
}

} // namespace

HRESULT getWmiProperty(IWbemClassObject* object, const char* name, VARIANT& value) {
    VariantInit(&value);
    CWinString property{String(name)};
    return object->Get(property.get(), 0, &value, nullptr, nullptr);
}

HRESULT getWmiInt32Property(IWbemClassObject* object, const char* name, int32_t& value) {
    static const VARTYPE kinds[] = {VT_I4, VT_I8, VT_UI4, VT_UI8};
    value = -1;
    int64_t read = -1;
    HRESULT result = getWmiInteger(object, name, kinds, 4, read);
    if (SUCCEEDED(result)) value = static_cast<int32_t>(static_cast<uint32_t>(read));  // the low 32 bits
    return result;
}

HRESULT getWmiInt64Property(IWbemClassObject* object, const char* name, int64_t& value) {
    static const VARTYPE kinds[] = {VT_I8, VT_UI8};
    value = -1;
    return getWmiInteger(object, name, kinds, 2, value);
}

HRESULT getWmiStringProperty(IWbemClassObject* object, const char* name, String& value) {
    value = String::empty();
    CClearedVariant read;
    HRESULT result = getWmiProperty(object, name, read.value);
    if (FAILED(result)) return result;
    if (isEmptyOrNull(read.value)) return S_OK;
    // An array of texts is not a text: its SAFEARRAY must not be read as one.
    if (V_VT(&read.value) & VT_ARRAY) return E_FAIL;
    VARTYPE kind = static_cast<VARTYPE>(V_VT(&read.value) & VT_TYPEMASK);
    if (kind != VT_BSTR && kind != VT_LPWSTR && kind != VT_LPSTR) {
        static const VARTYPE kinds[] = {VT_BSTR, VT_LPSTR};
        result = convertToOneOf(read.value, kinds, 2);
        if (FAILED(result)) return E_FAIL;
        kind = static_cast<VARTYPE>(V_VT(&read.value) & VT_TYPEMASK);
    }
    const bool byRef = (V_VT(&read.value) & VT_BYREF) != 0;
    const void* text = nullptr;
    if (kind == VT_BSTR)
        text = byRef ? *V_BSTRREF(&read.value) : V_BSTR(&read.value);
    else  // the text pointer sits where a reference would, or where the reference points
        text = byRef ? *static_cast<void* const*>(V_BYREF(&read.value)) : V_BYREF(&read.value);
    if (kind == VT_LPSTR)
        value = text ? String(static_cast<const char*>(text)) : String::empty();
    else
        value = text ? String(static_cast<const wchar_t*>(text)) : String::empty();
    return result;
}

} // namespace win32
} // namespace rilo
