/*
 * Mixes clips and streams into stereo blocks, with game code on one side and Render on the other.
 * A change from game code updates a main-thread mirror and stages a command; Commit moves the
 * batch into a ring, and Render applies it before mixing. Voice commands carry a serial that the
 * audio side publishes once applied: until then queries answer from the mirror's prediction,
 * afterwards from the shared state. Voices below kMaxSources belong one to each source, and the
 * rest are a pool for one-shots. The main thread holds each clip until the audio side has let go
 * of its samples.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cstring>

#include "engine/core/Log.h"

namespace Engine {

Mixer::Mixer() : ring_(kRingSize), history_(new std::atomic<float>[kSpectrumHistory * kChannels]) {
    for (int i = 0; i < kSpectrumHistory * kChannels; ++i) history_[i].store(0.0f, std::memory_order_relaxed);
    staged_.reserve(256);
}

Mixer::~Mixer() = default;

// ---- main thread ------------------------------------------------------------------------

int Mixer::CreateSource() {
    // Finds the first free slot, or returns -1 when there is none. A destroyed source's slot stays
    // unavailable until its Stop has been committed and applied.
    for (int i = 0; i < kMaxSources; ++i) {
        if (sources_[i].alive) continue;
        // A slot is reused only once the audio thread has let go of its voice.
        if (Pending(i) || ViewState(i) != VoiceState::Stopped) continue;
        // Volume and mute are sent even though they are the defaults, because the audio side still
        // has the values of the slot's last owner. SetVolume and SetMute skip a value equal to the
        // mirror's, so the two sides must start out equal.
        sources_[i] = SourceMirror{true, 1.0f, false};
        Command c{CommandType::SourceVolume};
        c.source = int16_t(i);
        c.value = 1.0f;
        Issue(c);
        c.type = CommandType::SourceMute;
        c.flag = false;
        Issue(c);
        return i;
    }
    Log::Errorf("Audio", "no free audio source: all {} are in use", kMaxSources);
    return -1;
}

void Mixer::DestroySource(int source) {
    if (source < 0 || source >= kMaxSources || !sources_[source].alive) return;
    Stop(source);
    sources_[source].alive = false;
}

// Raising the serial makes the voice pending at once, so the mirror must be given its predicted
// state in the same call.
uint64_t Mixer::NextSerial(int voice) {
    return ++mirror_[voice].issued;
}

// True while some command for the voice, staged or in the ring, has not been applied. Until then
// the shared state is older than what game code last asked for.
bool Mixer::Pending(int voice) const {
    return shared_[voice].applied.load(std::memory_order_acquire) < mirror_[voice].issued;
}

// Right after Play this says Playing although the audio side has not seen the command yet; once it
// has, the shared state also tells when the clip ended by itself.
VoiceState Mixer::ViewState(int voice) const {
    if (Pending(voice)) return mirror_[voice].state;
    return VoiceState(shared_[voice].state.load(std::memory_order_acquire));
}

int64_t Mixer::ViewPosition(int voice) const {
    if (Pending(voice)) return mirror_[voice].position;
    return shared_[voice].position.load(std::memory_order_acquire);
}

void Mixer::Issue(Command command) {
    staged_.push_back(command);
}

// Replaces whatever the voice was playing. The command carries raw pointers, so the mirror's hold
// on the clip is what keeps its samples or stream alive while the audio side uses them.
void Mixer::StartVoice(int voice, int source, const std::shared_ptr<const AudioClipData>& clip, int64_t start,
                       bool loop, float volume) {
    VoiceMirror& m = mirror_[voice];
    Command c{CommandType::Start};
    c.voice = int16_t(voice);
    c.source = int16_t(source);
    c.data = clip->samples.empty() ? nullptr : clip->samples.data();  // null: silence of its length
    c.stream = clip->stream.get();
    c.frames = clip->frames();
    c.position = std::clamp<int64_t>(start, 0, c.frames);
    c.flag = loop;
    c.value = volume;
    c.serial = NextSerial(voice);
    // The audio side may read the old clip until it applies this Start, so the old clip is set
    // aside under the new serial and let go by ReleaseFinished. Starting the same clip again needs
    // no such entry.
    if (m.hold && m.hold != clip) m.retired.emplace_back(c.serial, std::move(m.hold));
    m.hold = clip;
    m.state = VoiceState::Playing;
    m.position = c.position;
    m.source = source;
    m.pausedBySource = false;
    m.startOrder = ++startCounter_;
    Issue(c);
}

// Predicts what the command will do to the voice, using the same rules as Apply, and stages it.
// The two switches must stay in step, or queries would jump when the command is applied.
void Mixer::IssueVoice(CommandType type, int voice, int64_t position, bool flag) {
    VoiceMirror& m = mirror_[voice];
    // State and position are read before NextSerial, which makes the voice pending and turns both
    // views to the mirror. A voice started at 0 that has since played to 5000 would otherwise
    // report 0 again after a Pause.
    VoiceState state = ViewState(voice);
    int64_t pos = ViewPosition(voice);
    Command c{type};
    c.voice = int16_t(voice);
    c.position = position;
    c.flag = flag;
    c.serial = NextSerial(voice);
    switch (type) {
        case CommandType::Pause:
            if (state == VoiceState::Playing) state = VoiceState::Paused;
            break;
        case CommandType::Resume:
            if (state == VoiceState::Paused) state = VoiceState::Playing;
            break;
        case CommandType::Stop:
            state = VoiceState::Stopped;
            pos = 0;
            break;
        case CommandType::Seek:
            if (state != VoiceState::Stopped) pos = position;
            break;
        default:
            break;
    }
    m.state = state;
    m.position = pos;
    Issue(c);
}

void Mixer::Play(int source, std::shared_ptr<const AudioClipData> clip, int64_t startFrame, bool loop) {
    if (source < 0 || source >= kMaxSources || !clip) return;
    StartVoice(source, source, clip, startFrame, loop, 1.0f);
}

void Mixer::Pause(int source) {
    if (source < 0 || source >= kMaxSources) return;
    if (ViewState(source) == VoiceState::Playing) IssueVoice(CommandType::Pause, source);
    // One-shots paused here are marked, so UnPause resumes those and no others. One started after
    // the pause plays on.
    for (int v = kMaxSources; v < kVoices; ++v) {
        if (mirror_[v].source != source || ViewState(v) != VoiceState::Playing) continue;
        IssueVoice(CommandType::Pause, v);
        mirror_[v].pausedBySource = true;
    }
}

void Mixer::UnPause(int source) {
    if (source < 0 || source >= kMaxSources) return;
    if (ViewState(source) == VoiceState::Paused) IssueVoice(CommandType::Resume, source);
    for (int v = kMaxSources; v < kVoices; ++v) {
        if (mirror_[v].source != source || !mirror_[v].pausedBySource) continue;
        mirror_[v].pausedBySource = false;
        if (ViewState(v) == VoiceState::Paused) IssueVoice(CommandType::Resume, v);
    }
}

void Mixer::Stop(int source) {
    if (source < 0 || source >= kMaxSources) return;
    StopClipVoice(source);
    for (int v = kMaxSources; v < kVoices; ++v) {
        if (mirror_[v].source != source) continue;
        mirror_[v].pausedBySource = false;
        // A pending voice gets a Stop even if it already looks stopped, since that state is only a
        // prediction.
        if (ViewState(v) != VoiceState::Stopped || Pending(v)) IssueVoice(CommandType::Stop, v);
    }
}

// Stops the source's own clip and leaves its one-shots sounding.
void Mixer::StopClipVoice(int source) {
    if (source < 0 || source >= kMaxSources) return;
    if (ViewState(source) != VoiceState::Stopped || Pending(source)) IssueVoice(CommandType::Stop, source);
}

void Mixer::Seek(int source, int64_t frame) {
    if (source < 0 || source >= kMaxSources) return;
    // The end itself is a valid target: the voice then stops, or wraps if it loops, at the next
    // block. Without a held clip the limit is 0.
    int64_t limit = mirror_[source].hold ? mirror_[source].hold->frames() : 0;
    IssueVoice(CommandType::Seek, source, std::clamp<int64_t>(frame, 0, limit));
}

void Mixer::SetLoop(int source, bool loop) {
    if (source < 0 || source >= kMaxSources) return;
    IssueVoice(CommandType::SetLoop, source, 0, loop);
}

void Mixer::SetVolume(int source, float volume) {
    if (source < 0 || source >= kMaxSources) return;
    volume = std::clamp(volume, 0.0f, 1.0f);
    if (sources_[source].volume == volume) return;
    sources_[source].volume = volume;
    Command c{CommandType::SourceVolume};
    c.source = int16_t(source);
    c.value = volume;
    Issue(c);
}

void Mixer::SetMute(int source, bool mute) {
    if (source < 0 || source >= kMaxSources) return;
    if (sources_[source].mute == mute) return;
    sources_[source].mute = mute;
    Command c{CommandType::SourceMute};
    c.source = int16_t(source);
    c.flag = mute;
    Issue(c);
}

// Takes the first idle pool voice, or else the one started longest ago, which is cut off. The
// scale has no upper bound, unlike a source's volume, and MixVoice multiplies the two.
void Mixer::PlayOneShot(int source, std::shared_ptr<const AudioClipData> clip, float volumeScale) {
    if (source < 0 || source >= kMaxSources || !clip) return;
    int chosen = -1;
    uint64_t oldest = UINT64_MAX;
    int oldestVoice = kMaxSources;
    for (int v = kMaxSources; v < kVoices; ++v) {
        if (!Pending(v) && ViewState(v) == VoiceState::Stopped) {
            chosen = v;
            break;
        }
        if (mirror_[v].startOrder < oldest) {
            oldest = mirror_[v].startOrder;
            oldestVoice = v;
        }
    }
    if (chosen < 0) chosen = oldestVoice;
    StartVoice(chosen, source, clip, 0, false, std::max(0.0f, volumeScale));
}

VoiceState Mixer::State(int source) const {
    if (source < 0 || source >= kMaxSources) return VoiceState::Stopped;
    return ViewState(source);
}

int64_t Mixer::Position(int source) const {
    if (source < 0 || source >= kMaxSources) return 0;
    return ViewPosition(source);
}

// Paused one-shots do not count, nor does the source's own clip.
bool Mixer::AnyOneShotPlaying(int source) const {
    for (int v = kMaxSources; v < kVoices; ++v) {
        if (mirror_[v].source == source && ViewState(v) == VoiceState::Playing) return true;
    }
    return false;
}

void Mixer::SetMasterVolume(float volume) {
    volume = std::clamp(volume, 0.0f, 1.0f);
    if (volume == masterVolume_) return;
    masterVolume_ = volume;
    Command c{CommandType::MasterVolume};
    c.value = volume;
    Issue(c);
}

void Mixer::SetMasterPause(bool paused) {
    if (paused == masterPaused_) return;
    masterPaused_ = paused;
    Command c{CommandType::MasterPause};
    c.flag = paused;
    Issue(c);
}

// Hands the staged commands over and releases finished clips. A batch that does not fit stays
// staged in order for the next Commit, and its voices stay pending until then.
void Mixer::Commit() {
    if (!staged_.empty()) {
        uint64_t write = ringWrite_.load(std::memory_order_relaxed);
        uint64_t read = ringRead_.load(std::memory_order_acquire);
        // Both counters only grow and are masked when indexing, so their difference is the number
        // of commands waiting, and a full ring is told from an empty one.
        uint64_t space = kRingSize - (write - read);
        // A batch goes over whole so that its commands share one sample; a batch larger than the
        // ring itself (never in practice) goes over in pieces rather than not at all.
        if (staged_.size() <= space || (space == kRingSize)) {
            size_t n = std::min<size_t>(staged_.size(), space);
            for (size_t i = 0; i < n; ++i) ring_[(write + i) & (kRingSize - 1)] = staged_[i];
            // The release publishes the commands together with the counter, so Render never reads
            // a slot that is still being written.
            ringWrite_.store(write + n, std::memory_order_release);
            staged_.erase(staged_.begin(), staged_.begin() + ptrdiff_t(n));
        }
    }
    ReleaseFinished();
}

// Drops clips on the main thread, so freeing samples or joining a stream's decoding thread does
// not hold up the mix.
void Mixer::ReleaseFinished() {
    for (int v = 0; v < kVoices; ++v) {
        VoiceMirror& m = mirror_[v];
        uint64_t applied = shared_[v].applied.load(std::memory_order_acquire);
        if (!m.retired.empty()) {
            std::erase_if(m.retired, [applied](const auto& r) { return r.first <= applied; });
        }
        // With no command outstanding, a stopped voice cannot start again without the main thread,
        // and its clip pointers were cleared before Stopped was published. Only then is the clip
        // let go.
        if (m.hold && applied >= m.issued &&
            VoiceState(shared_[v].state.load(std::memory_order_acquire)) == VoiceState::Stopped) {
            m.hold.reset();
            if (v >= kMaxSources) m.source = -1;
        }
    }
}

// Gives the latest `count` frames of one channel, oldest first. Frames from before mixing began
// read as silence: with 100 frames mixed and 256 asked for, the first 156 are 0.
void Mixer::ReadHistory(int channel, float* out, int count) const {
    channel = std::clamp(channel, 0, kChannels - 1);
    count = std::clamp(count, 0, int(kSpectrumHistory));
    int64_t end = framesMixed_.load(std::memory_order_acquire);
    for (int i = 0; i < count; ++i) {
        int64_t frame = end - count + i;
        out[i] = frame < 0 ? 0.0f
                           : history_[(frame & (kSpectrumHistory - 1)) * kChannels + channel].load(
                                 std::memory_order_relaxed);
    }
}

// ---- audio thread -----------------------------------------------------------------------

void Mixer::Apply(const Command& c) {
    switch (c.type) {
        case CommandType::SourceVolume:
            liveSources_[c.source].volume = c.value;
            return;
        case CommandType::SourceMute:
            liveSources_[c.source].mute = c.flag;
            return;
        case CommandType::MasterVolume:
            liveMasterVolume_ = c.value;
            return;
        case CommandType::MasterPause:
            liveMasterPaused_ = c.flag;
            return;
        default:
            break;
    }
    // Source and master commands returned above because they name no voice and carry no serial;
    // only what follows may index live_.
    LiveVoice& v = live_[c.voice];
    switch (c.type) {
        case CommandType::Start:
            v.data = c.data;
            v.stream = c.stream;
            v.frames = c.frames;
            v.position = c.position;
            if (v.stream) v.stream->Seek(v.position);
            v.source = c.source;
            v.volume = c.value;
            v.loop = c.flag;
            // A negative gain marks a voice with no previous block, so MixVoice starts it at its
            // full gain instead of ramping.
            v.lastGain = -1.0f;
            v.state = VoiceState::Playing;
            break;
        case CommandType::Pause:
            if (v.state == VoiceState::Playing) v.state = VoiceState::Paused;
            break;
        case CommandType::Resume:
            if (v.state == VoiceState::Paused) v.state = VoiceState::Playing;
            break;
        case CommandType::Stop:
            v.state = VoiceState::Stopped;
            v.position = 0;
            v.data = nullptr;
            v.stream = nullptr;
            break;
        case CommandType::Seek:
            if (v.state != VoiceState::Stopped) v.position = std::clamp<int64_t>(c.position, 0, v.frames);
            if (v.stream) v.stream->Seek(v.position);
            break;
        case CommandType::SetLoop:
            v.loop = c.flag;
            break;
        default:
            break;
    }
    PublishVoice(c.voice);
    // Stored after the voice is published, so a main thread that sees the serial as applied also
    // sees the state the command led to.
    shared_[c.voice].applied.store(c.serial, std::memory_order_release);
}

void Mixer::PublishVoice(int index) {
    shared_[index].position.store(live_[index].position, std::memory_order_relaxed);
    shared_[index].state.store(int(live_[index].state), std::memory_order_release);
}

// Adds one voice to the block and moves it on, wrapping or stopping it where the clip ends.
// Returns false when nothing was added, as for a muted voice, whose position advances all the
// same.
bool Mixer::MixVoice(int index, float* out, int frames) {
    LiveVoice& v = live_[index];
    const LiveSource& s = liveSources_[v.source];
    float gain = s.mute ? 0.0f : s.volume * v.volume;
    // A volume change (fades are per frame) ramps over the block instead of stepping, which clicks.
    float from = v.lastGain < 0.0f ? gain : v.lastGain;
    // Going from 1.0 to 0.5 over 512 frames, the gain is 0.75 at frame 256. The next block starts
    // from the target, so the ramp joins up even when the clip wraps partway.
    float step = (gain - from) / float(frames);
    v.lastGain = gain;
    bool added = false;
    int done = 0;
    while (done < frames) {
        if (v.position >= v.frames) {
            // A looping clip goes on from its first frame within the same block, so there is no
            // gap. One with no frames is stopped, as it would never advance `done`.
            if (v.loop && v.frames > 0) {
                v.position = 0;
            } else {
                v.state = VoiceState::Stopped;
                v.position = 0;
                v.data = nullptr;
                v.stream = nullptr;
                break;
            }
        }
        int n = int(std::min<int64_t>(frames - done, v.frames - v.position));
        const float* src = v.data ? v.data + v.position * kChannels : nullptr;
        if (v.stream) {
            // Streams are read in chunks of at most kStreamBlock frames through the scratch
            // buffer; the loop comes round for the rest.
            n = std::min(n, kStreamBlock);
            v.stream->Read(v.position, streamed_.data(), n, waitForStreams_.load(std::memory_order_relaxed));
            src = streamed_.data();
        }
        // A clip kept for its length alone (no samples) adds nothing: its voice only moves on.
        if (src) {
            added = added || gain != 0.0f || step != 0.0f;
            float* dst = out + done * kChannels;
            if (step == 0.0f) {
                if (gain != 0.0f) {
                    for (int i = 0; i < n * kChannels; ++i) dst[i] += src[i] * gain;
                }
            } else {
                float g = from + step * float(done);
                for (int i = 0; i < n; ++i, g += step) {
                    dst[2 * i] += src[2 * i] * g;
                    dst[2 * i + 1] += src[2 * i + 1] * g;
                }
            }
        }
        v.position += n;
        done += n;
        // A clip that ends exactly with the block is reported as stopped now rather than a block
        // later.
        if (v.position >= v.frames && !v.loop) {
            v.state = VoiceState::Stopped;
            v.position = 0;
            v.data = nullptr;
            v.stream = nullptr;
            break;
        }
    }
    PublishVoice(index);
    return added;
}

void Mixer::WatchSource(int source) {
    watched_.store(source >= 0 && source < kMaxSources ? source : -1, std::memory_order_relaxed);
}

// Retries until all fields come from one Render call. The sequence is odd while Render writes
// them, so an odd or changed value means the copy may mix two calls.
Mixer::OutputReading Mixer::ReadOutput() const {
    OutputReading r;
    for (;;) {
        const uint64_t before = outputSeq_.load(std::memory_order_acquire);
        r.render = outRender_.load(std::memory_order_relaxed);
        r.position = outPosition_.load(std::memory_order_relaxed);
        r.advanced = outAdvanced_.load(std::memory_order_relaxed);
        r.frames = outFrames_.load(std::memory_order_relaxed);
        r.stampNs = outStamp_.load(std::memory_order_relaxed);
        std::atomic_thread_fence(std::memory_order_acquire);
        if ((before & 1) == 0 && outputSeq_.load(std::memory_order_relaxed) == before) return r;
    }
}

// Commands are applied before anything is mixed, so a committed batch takes effect on the block's
// first sample. Returns false when the block is plain silence, which lets the caller skip it.
bool Mixer::Render(float* out, int frames, int64_t stampNs, bool outSilent) {
    if (frames <= 0) return false;
    uint64_t read = ringRead_.load(std::memory_order_relaxed);
    uint64_t write = ringWrite_.load(std::memory_order_acquire);
    for (; read < write; ++read) Apply(ring_[read & (kRingSize - 1)]);
    ringRead_.store(read, std::memory_order_release);
    const int watched = watched_.load(std::memory_order_relaxed);
    const LiveVoice* clockVoice = watched >= 0 ? &live_[watched] : nullptr;
    // Taken after the commands and before mixing, so a voice started by this batch is measured
    // from its start position.
    const bool clockWasPlaying = clockVoice && clockVoice->state == VoiceState::Playing && !liveMasterPaused_;
    const int64_t clockStart = clockVoice ? clockVoice->position : 0;

    // With outSilent the caller vouches that the buffer is already zero; the voices add to it, so
    // old content would be heard.
    if (!outSilent) std::memset(out, 0, sizeof(float) * size_t(frames) * kChannels);
    bool sounded = false, processed = false;
    // Under a master pause no voice moves, though each keeps its Playing state, and the block
    // stays silent.
    if (!liveMasterPaused_) {
        for (int i = 0; i < kVoices; ++i) {
            if (live_[i].state == VoiceState::Playing && MixVoice(i, out, frames)) sounded = true;
        }
        // The master volume ramps over the block as a voice's does. It is skipped at a steady 1,
        // which leaves the samples untouched.
        float from = liveMasterLastGain_, to = liveMasterVolume_;
        if (sounded && (from != 1.0f || to != 1.0f)) {
            float step = (to - from) / float(frames);
            float g = from;
            for (int i = 0; i < frames; ++i, g += step) {
                out[2 * i] *= g;
                out[2 * i + 1] *= g;
            }
        }
        liveMasterLastGain_ = to;
        // Silence through a limiter at rest comes out as it went in.
        if (sounded || !limiter_.AtRest()) {
            limiter_.Process(out, frames);
            processed = true;
        }
    }

    // Silence after a history already all silence changes nothing in it.
    int64_t start = framesMixed_.load(std::memory_order_relaxed);
    if (sounded) silentRun_ = 0;
    if (silentRun_ < kSpectrumHistory) {
        // Of a block longer than the history only the last kSpectrumHistory frames are stored, as
        // earlier ones would be overwritten in the same pass.
        int first = std::max(0, frames - kSpectrumHistory);
        for (int i = first; i < frames; ++i) {
            int64_t slot = ((start + i) & (kSpectrumHistory - 1)) * kChannels;
            history_[slot].store(out[2 * i], std::memory_order_relaxed);
            history_[slot + 1].store(out[2 * i + 1], std::memory_order_relaxed);
        }
    }
    if (!sounded) silentRun_ = std::min<int64_t>(silentRun_ + frames, kSpectrumHistory);
    framesMixed_.store(start + frames, std::memory_order_release);

    // A voice that ended or paused within the call moved less than the call: its reading says so.
    const uint64_t seq = outputSeq_.load(std::memory_order_relaxed);
    // An odd sequence opens the write, and the fence keeps the fields from being seen ahead of it.
    // A sequence of 6 becomes 7 here and 8 once all are stored.
    outputSeq_.store(seq + 1, std::memory_order_relaxed);
    std::atomic_thread_fence(std::memory_order_release);
    outRender_.store(outRender_.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
    outPosition_.store(clockStart, std::memory_order_relaxed);
    const bool clockPlaying = clockVoice && clockVoice->state == VoiceState::Playing;
    // A voice that ended in this call is already back at position 0, so its advance is taken from
    // the clip's length: started at 900 of 1000 frames, it reports 100.
    outAdvanced_.store(
        clockWasPlaying ? (clockPlaying ? clockVoice->position - clockStart : clockVoice->frames - clockStart)
                        : 0,
        std::memory_order_relaxed);
    outFrames_.store(frames, std::memory_order_relaxed);
    outStamp_.store(stampNs, std::memory_order_relaxed);
    outputSeq_.store(seq + 2, std::memory_order_release);
    return sounded || processed;
}

}  // namespace Engine
