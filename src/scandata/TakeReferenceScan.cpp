#include "scandata/TakeReferenceScan.h"

#include "scandata/AbsorbanceReference.h"
#include "scandata/InterferenceReference.h"

namespace vesk {

void TakeReferenceScan(LoadingContext& ctx) {
    if (ctx.settings.signalType == 'P') TakeInterferenceReference(ctx);
    else TakeAbsorbanceReference(ctx);
}

}  // namespace vesk
