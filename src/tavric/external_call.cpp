// Calls functions of shared libraries through dlopen and libffi for scripts' external
// declarations.

#include "tavric/internal/external_call.h"

#include <dlfcn.h>
#include <ffi.h>

#include <memory>
#include <mutex>

#include "tavric/internal/types.h"

namespace tavric {

namespace {

// Tells libffi how wide a declared type is and how it is passed. The variables that call() fills
// must match these choices, for example int32_t for ffi_type_sint32, so a new ExternalType needs a
// case here and in both switches of call().
ffi_type* ffiTypeOf(ExternalType t)
{
    switch (t) {
    case ExternalType::Void: return &ffi_type_void;
    case ExternalType::Int32: return &ffi_type_sint32;
    case ExternalType::Int64: return &ffi_type_sint64;
    case ExternalType::Double: return &ffi_type_double;
    case ExternalType::Single: return &ffi_type_float;
    case ExternalType::String: return &ffi_type_pointer;
    }
    return &ffi_type_void;
}

// One declared external routine: resolved once, then called through a prepared call interface.
struct ExternalRoutine {
    std::string library, symbol;
    std::vector<ExternalType> params;
    ExternalType result;
    // ffi_prep_cif keeps a pointer to this vector's data inside cif, so it must stay alive and
    // unchanged once resolve() has prepared the call.
    std::vector<ffi_type*> argTypes;
    ffi_cif cif{};
    void* function = nullptr;
    std::once_flag resolved;
    // Set when resolve() fails. call() throws the same text on each later use, as the lookup is
    // not tried again.
    std::string failure;

    // Runs once, on the first call and not at compile time, so a missing library shows up only
    // when the applet reaches the routine. A null function afterwards means failure holds the
    // reason.
    void resolve()
    {
        void* handle = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
        // A bare name gets a second try in the platform's spelling: "m" becomes "libm.so". A name
        // with a dot is taken as a complete file name. The handle is not closed, so function stays
        // valid.
        if (!handle && library.find('.') == std::string::npos) handle = dlopen(("lib" + library + ".so").c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            failure = "Could not load library '" + library + "'";
            return;
        }
        function = dlsym(handle, symbol.c_str());
        if (!function) {
            failure = "Could not find function '" + symbol + "' in library '" + library + "'";
            return;
        }
        for (auto p : params) argTypes.push_back(ffiTypeOf(p));
        if (ffi_prep_cif(&cif, FFI_DEFAULT_ABI, static_cast<unsigned>(argTypes.size()), ffiTypeOf(result), argTypes.data()) != FFI_OK) {
            failure = "Could not prepare the call of '" + symbol + "'";
            function = nullptr;
        }
    }

    void call(HostCall& c)
    {
        std::call_once(resolved, [this] { resolve(); });
        if (!function) throw ScriptError(ErrorKind::External, failure);
        size_t n = params.size();
        std::vector<int32_t> i32(n);
        std::vector<int64_t> i64(n);
        std::vector<double> f64(n);
        std::vector<float> f32(n);
        // These vectors have their full size before any address is taken. Growing them inside the
        // loop would move the elements and leave values pointing at freed memory.
        std::vector<std::string> strings(n);
        std::vector<const char*> pointers(n);
        std::vector<void*> values(n);
        for (size_t k = 0; k < n; ++k) {
            int i = static_cast<int>(k);
            switch (params[k]) {
            case ExternalType::Int32: i32[k] = static_cast<int32_t>(c.intArg(i)); values[k] = &i32[k]; break;
            case ExternalType::Int64: i64[k] = c.intArg(i); values[k] = &i64[k]; break;
            case ExternalType::Double: f64[k] = c.floatArg(i); values[k] = &f64[k]; break;
            case ExternalType::Single: f32[k] = static_cast<float>(roundToSingle(c.floatArg(i))); values[k] = &f32[k]; break;
            case ExternalType::String:
                // The copy keeps the characters alive until ffi_call returns. The library sees a C
                // string, so for it the text ends at the first zero byte.
                strings[k] = c.stringArg(i);
                pointers[k] = strings[k].c_str();
                values[k] = &pointers[k];
                break;
            case ExternalType::Void: break;
            }
        }
        // libffi widens integer results narrower than a register to ffi_arg, so an Int32 is read
        // through that member and then cut back to 32 bits, which restores its sign.
        union {
            ffi_arg integer;
            int64_t i64;
            double f64;
            float f32;
            void* pointer;
        } ret{};
        ffi_call(&cif, FFI_FN(function), &ret, values.data());
        switch (result) {
        case ExternalType::Void: break;
        case ExternalType::Int32: c.setResult(static_cast<int64_t>(static_cast<int32_t>(ret.integer))); break;
        case ExternalType::Int64: c.setResult(ret.i64); break;
        case ExternalType::Double: c.setResult(ret.f64); break;
        case ExternalType::Single: c.setResult(static_cast<double>(ret.f32)); break;
        // The returned text is copied and the library's pointer is not freed here. A null pointer
        // gives an empty string.
        case ExternalType::String: c.setResult(std::string(ret.pointer ? static_cast<const char*>(ret.pointer) : "")); break;
        }
    }
};

}  // namespace

HostFunction makeExternalCall(std::string library, std::string symbol, std::vector<ExternalType> params, ExternalType result)
{
    // The once_flag makes ExternalRoutine impossible to copy. Through the shared pointer, copies
    // of the returned function use the same routine and resolve it only once.
    auto routine = std::make_shared<ExternalRoutine>();
    routine->library = std::move(library);
    routine->symbol = std::move(symbol);
    routine->params = std::move(params);
    routine->result = result;
    return [routine](HostCall& c) { routine->call(c); };
}

}  // namespace tavric
