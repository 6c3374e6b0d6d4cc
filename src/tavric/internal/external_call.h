#pragma once
// Calls into functions of shared libraries declared in scripts as
// "function F(a: Integer): Integer; external 'name@library';", through libffi.

#include <string>
#include <vector>

#include "tavric/host.h"

namespace tavric {

enum class ExternalType { Void, Int32, Int64, Double, Single, String };

// The library is opened and the symbol looked up at the first call; a missing
// library or symbol is a runtime error then.
HostFunction makeExternalCall(std::string library, std::string symbol, std::vector<ExternalType> params, ExternalType result);

}  // namespace tavric
