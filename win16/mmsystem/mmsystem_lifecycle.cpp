/*
 * Makes the platform's one mixer on first use and connects it to the current backend; Shutdown
 * silences it before detaching it.
 */
#include "win16/core/core.h"
#include "win16/mmsystem/mixer.h"
#include "win16/mmsystem/mmsystem.h"

namespace win16::mmsystem {

Mixer& PlatformMixer() {
    static Mixer mixer;
    return mixer;
}

void Initialise() { core::CurrentBackend().AttachAudio(&PlatformMixer()); }

void Shutdown() {
    PlatformMixer().Stop();
    core::CurrentBackend().AttachAudio(nullptr);
}

void Account(Accounting& a) { a.soundPlaying = PlatformMixer().Playing(core::CurrentBackend().NowMs()); }

}  // namespace win16::mmsystem
