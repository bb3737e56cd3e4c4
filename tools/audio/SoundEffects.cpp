/*
 * Builds the sound effects from numbers alone: a recipe function makes its own EffectSynth at the
 * common sample rate, adds tones and noise bursts at chosen start times and returns what Finish
 * gives. Where a recipe uses Echo, the call comes after its last Add and just before Finish. A
 * table at the end pairs each recipe with a name, and both public functions walk that table, so a
 * name that is listed can also be rendered. Nothing is cached here: a sound is synthesised anew on
 * each Render.
 */
#include "SoundEffects.h"

#include "EffectSynth.h"

#include <initializer_list>

namespace
{
// Keys count semitones, so adding 12 goes up an octave and subtracting 12 goes down one; PowerUp,
// Brass and GameOver double their notes that way.
float Note(int key)
{
    return EffectSynth::NoteFrequency(key);
}

// Positional shorthand that keeps an envelope on one line of a recipe. All four arguments are
// floats, so a swapped pair still compiles: attack, decay and release are times, while sustain is
// the level held between them, 0 to 1 in the recipes.
Envelope Env(float attack, float decay, float sustain, float release)
{
    Envelope e;
    e.attack = attack;
    e.decay = decay;
    e.sustain = sustain;
    e.release = release;
    return e;
}

// A block turning: a short swish with a rising blip, and a tick as it snaps into place.
AudioBuffer Rotate()
{
    EffectSynth s(SoundEffects::SampleRate);
    // Designated initialisers have to follow the order in which the struct declares its fields, so
    // a new setting goes in at its declared place; fields left out take their defaults.
    s.Add(NoiseBurst{.length = 0.07f,
                     .envelope = Env(0.02f, 0.05f, 0.5f, 0.015f),
                     .gain = 0.35f,
                     .cutoff = 1500.0f,
                     .endCutoff = 4500.0f,
                     .q = 1.5f});
    s.Add(Tone{.length = 0.06f,
               .frequency = 520.0f,
               .endFrequency = 820.0f,
               .wave = Wave::Triangle,
               .envelope = Env(0.003f, 0.04f, 0.3f, 0.015f),
               .gain = 0.6f});
    // The start of 0.085 is the swish's length of 0.07 plus its release of 0.015, which puts the
    // snap at the end of the turn. Change those and this start has to move too.
    s.Add(Tone{.start = 0.085f,
               .length = 0.006f,
               .frequency = 1900.0f,
               .endFrequency = 1500.0f,
               .envelope = Env(0.001f, 0.01f, 0.5f, 0.008f),
               .gain = 0.35f});
    return s.Finish(0.6f);
}

// The engine's chug: two puffs of steam, the first with a low thump, the second softer, and a rail click.
AudioBuffer Train()
{
    EffectSynth s(SoundEffects::SampleRate);
    s.Add(NoiseBurst{.length = 0.045f,
                     .envelope = Env(0.004f, 0.04f, 0.25f, 0.016f),
                     .gain = 1.0f,
                     .cutoff = 950.0f,
                     .endCutoff = 500.0f,
                     .q = 0.9f});
    s.Add(Tone{.length = 0.035f,
               .frequency = 120.0f,
               .endFrequency = 70.0f,
               .envelope = Env(0.002f, 0.03f, 0.4f, 0.02f),
               .gain = 0.7f});
    // A modulator at a ratio that is no whole number gives partials that don't line up as
    // harmonics, which the ear takes for struck metal. A ratio of 1 or 2 would turn the click into
    // a pitched note.
    s.Add(Tone{.start = 0.005f,
               .length = 0.004f,
               .frequency = 2300.0f,
               .envelope = Env(0.001f, 0.01f, 0.3f, 0.008f),
               .gain = 0.18f,
               .fmRatio = 1.41f,
               .fmIndex = 2.5f});
    // The second puff is the first one scaled down: gain 0.75 against 1.0 and a cutoff falling
    // from 850 instead of 950, so it is duller as well as softer.
    s.Add(NoiseBurst{.start = 0.12f,
                     .length = 0.04f,
                     .envelope = Env(0.004f, 0.035f, 0.25f, 0.016f),
                     .gain = 0.75f,
                     .cutoff = 850.0f,
                     .endCutoff = 450.0f,
                     .q = 0.9f});
    return s.Finish(0.55f);
}

// A coin: the two-note "bling", square-toned with a bell on top and a short echo.
AudioBuffer Coin()
{
    EffectSynth s(SoundEffects::SampleRate);
    // With sustain at 1.0 the decay has nowhere to fall, so the first note holds its full level
    // and ends on a very short release. Its length equals the start of the next note, 0.065, which
    // makes the pitch jump from key 83 to 88 without a gap.
    s.Add(Tone{.length = 0.065f,
               .frequency = Note(83),
               .wave = Wave::Square,
               .envelope = Env(0.002f, 1.0f, 1.0f, 0.006f),
               .gain = 0.35f,
               .lowpass = 6000.0f});
    s.Add(Tone{.start = 0.065f,
               .length = 0.06f,
               .frequency = Note(88),
               .wave = Wave::Square,
               .envelope = Env(0.002f, 0.12f, 0.5f, 0.06f),
               .gain = 0.35f,
               .lowpass = 6000.0f});
    // Key 100 is an octave above the second note and starts together with it, so the two fuse into
    // one sound; the fractional ratio of 3.5 supplies the bell colour.
    s.Add(Tone{.start = 0.065f,
               .length = 0.02f,
               .frequency = Note(100),
               .envelope = Env(0.002f, 0.08f, 0.2f, 0.06f),
               .gain = 0.18f,
               .fmRatio = 3.5f,
               .fmIndex = 1.2f});
    s.Echo(0.09f, 0.3f, 0.3f);
    return s.Finish(0.7f);
}

// Time bonus: a quick rising major arpeggio that ends on a shimmering note.
AudioBuffer PowerUp()
{
    EffectSynth s(SoundEffects::SampleRate);
    // C, E and G in two octaves: the last three keys are the first three plus 12.
    const int keys[] = {72, 76, 79, 84, 88, 91};
    // The count of 6 and the index 5 that marks the last note are written out, so both have to
    // follow when the list of keys changes length.
    for (int i = 0; i < 6; ++i)
    {
        bool last = i == 5;
        // Notes start 0.05 apart and last 0.045; the 0.012 release bridges the remaining 0.005, so
        // the run sounds joined. The last note is held longer, with a slower release and the
        // vibrato that makes it shimmer.
        float start = 0.05f * i;
        float length = last ? 0.22f : 0.045f;
        s.Add(Tone{.start = start,
                   .length = length,
                   .frequency = Note(keys[i]),
                   .wave = Wave::Square,
                   .envelope = Env(0.003f, 0.15f, 0.6f, last ? 0.06f : 0.012f),
                   .gain = 0.28f,
                   .vibratoRate = last ? 7.0f : 0.0f,
                   .vibratoDepth = last ? 0.25f : 0.0f,
                   .lowpass = 4000.0f});
        // Doubles the note an octave up at about half the gain, with the same start and length so
        // that it brightens the note instead of being heard as a second one.
        s.Add(Tone{.start = start,
                   .length = length,
                   .frequency = Note(keys[i] + 12),
                   .envelope = Env(0.003f, 0.15f, 0.5f, last ? 0.06f : 0.012f),
                   .gain = 0.15f});
    }
    s.Echo(0.11f, 0.3f, 0.25f);
    return s.Finish(0.7f);
}

// A cartoon bomb: a deep falling thump under a blast of noise that darkens as it fades, with a crackle.
AudioBuffer Bomb()
{
    EffectSynth s(SoundEffects::SampleRate);
    s.Add(NoiseBurst{.length = 0.5f,
                     .envelope = Env(0.003f, 0.18f, 0.1f, 0.12f),
                     .gain = 0.9f,
                     .filter = FilterKind::Lowpass,
                     .cutoff = 5000.0f,
                     .endCutoff = 180.0f,
                     .q = 0.8f});
    s.Add(Tone{.length = 0.3f,
               .frequency = 150.0f,
               .endFrequency = 38.0f,
               .glide = 0.35f,
               .envelope = Env(0.002f, 0.15f, 0.2f, 0.1f),
               .gain = 1.0f});
    // With a sustain of 0 the crackle has died away once attack and decay are over, at 0.026 of
    // its 0.06 length, leaving a brief spit on top of the blast.
    s.Add(NoiseBurst{.start = 0.01f,
                     .length = 0.06f,
                     .envelope = Env(0.001f, 0.025f, 0.0f, 0.02f),
                     .gain = 0.3f,
                     .filter = FilterKind::Highpass,
                     .cutoff = 3000.0f});
    return s.Finish(0.85f);
}

// A running stream: rushing water with a few bubbles rising through it.
AudioBuffer Stream()
{
    EffectSynth s(SoundEffects::SampleRate);
    s.Add(NoiseBurst{.length = 0.55f,
                     .envelope = Env(0.15f, 0.3f, 0.8f, 0.08f),
                     .gain = 0.5f,
                     .cutoff = 600.0f,
                     .endCutoff = 1400.0f,
                     .q = 1.8f});
    // Each pair is a start time and a starting frequency. The times are unevenly spaced and the
    // pitches jump up and down so that the bubbles don't fall into a rhythm or a tune. The last
    // one begins at 0.52 and ends at 0.555, just after the water's length of 0.55 but within its
    // release.
    const float bubbles[][2] = {{0.05f, 420.0f}, {0.16f, 560.0f}, {0.24f, 380.0f},
                                {0.33f, 640.0f}, {0.41f, 500.0f}, {0.52f, 700.0f}};
    // A bubble rises to 2.2 times its starting pitch, a little over an octave: the first goes from
    // 420 to 924.
    for (const auto& b : bubbles)
        s.Add(Tone{.start = b[0],
                   .length = 0.035f,
                   .frequency = b[1],
                   .endFrequency = b[1] * 2.2f,
                   .envelope = Env(0.004f, 0.03f, 0.4f, 0.01f),
                   .gain = 0.35f});
    return s.Finish(0.6f);
}

// Cleared cells counted up: bright mallet notes climbing a G major chord over a light whoosh.
AudioBuffer UpScore()
{
    EffectSynth s(SoundEffects::SampleRate);
    // Length plus release is 0.18 + 0.04 = 0.22, which is also where the fifth note starts (4 *
    // 0.055), so the whoosh leads up to the top note and then makes room for it.
    s.Add(NoiseBurst{.length = 0.18f,
                     .envelope = Env(0.05f, 0.1f, 0.5f, 0.04f),
                     .gain = 0.12f,
                     .filter = FilterKind::Highpass,
                     .cutoff = 2000.0f,
                     .endCutoff = 6000.0f});
    const int keys[] = {79, 83, 86, 91, 95};
    // A note's length of 0.03 is shorter than the step of 0.055, and the release of 0.05 carries
    // it into the next. The whole-number ratio of 4 keeps the partials harmonic, so the notes stay
    // in tune however bright they are.
    for (int i = 0; i < 5; ++i)
        s.Add(Tone{.start = 0.055f * i,
                   .length = 0.03f,
                   .frequency = Note(keys[i]),
                   .envelope = Env(0.002f, 0.1f, 0.3f, 0.05f),
                   .gain = 0.35f,
                   .fmRatio = 4.0f,
                   .fmIndex = 1.4f});
    s.Echo(0.08f, 0.25f, 0.25f);
    return s.Finish(0.7f);
}

// The character appears or vanishes: a wobbling upward sweep with a sparkle of filtered noise.
AudioBuffer Warp()
{
    EffectSynth s(SoundEffects::SampleRate);
    s.Add(Tone{.length = 0.36f,
               .frequency = 280.0f,
               .endFrequency = 1500.0f,
               .glide = 0.4f,
               .envelope = Env(0.03f, 0.3f, 0.7f, 0.04f),
               .gain = 0.55f,
               .vibratoRate = 14.0f,
               .vibratoDepth = 0.8f,
               .fmRatio = 0.5f,
               .fmIndex = 1.5f});
    // 420 and 2250 are 1.5 times the 280 and 1500 of the first sweep, so this layer runs a fifth
    // above it. The factor 1.01 puts it one percent off at the start, at 424.2, and the interval
    // becomes exact as both arrive. Length, glide and vibrato match the first layer, or the two
    // would drift apart.
    s.Add(Tone{.length = 0.36f,
               .frequency = 420.0f * 1.01f,
               .endFrequency = 2250.0f,
               .glide = 0.4f,
               .wave = Wave::Triangle,
               .envelope = Env(0.05f, 0.3f, 0.6f, 0.04f),
               .gain = 0.25f,
               .vibratoRate = 14.0f,
               .vibratoDepth = 0.8f});
    // A q of 4, well above that of the other recipes, gathers the noise around the cutoff, so the
    // hiss seems to have a pitch that climbs with the sweeps.
    s.Add(NoiseBurst{.length = 0.36f,
                     .envelope = Env(0.1f, 0.3f, 0.6f, 0.04f),
                     .gain = 0.25f,
                     .cutoff = 800.0f,
                     .endCutoff = 6000.0f,
                     .q = 4.0f});
    s.Echo(0.07f, 0.35f, 0.3f);
    return s.Finish(0.65f);
}

// Buttons: a soft, short pop that stays pleasant when hovering over many buttons in a row.
AudioBuffer ButtonClick()
{
    EffectSynth s(SoundEffects::SampleRate);
    // Attack and decay together take 0.011, longer than the length of 0.008, so the pop is
    // released while still fading and never settles on its sustain level. The noise below is cut
    // short in the same way.
    s.Add(Tone{.length = 0.008f,
               .frequency = 1400.0f,
               .endFrequency = 900.0f,
               .envelope = Env(0.001f, 0.01f, 0.6f, 0.006f),
               .gain = 0.8f});
    s.Add(NoiseBurst{.length = 0.003f,
                     .envelope = Env(0.0005f, 0.004f, 0.5f, 0.003f),
                     .gain = 0.2f,
                     .filter = FilterKind::Highpass,
                     .cutoff = 4000.0f});
    return s.Finish(0.45f);
}

// The last seconds: a soft wooden tick, low and short, so that five in a row urge without nagging.
AudioBuffer Tick()
{
    EffectSynth s(SoundEffects::SampleRate);
    // The pitch drops a little over four semitones within the note, which makes it sound like a
    // knock and not a beep.
    s.Add(Tone{.length = 0.03f,
               .frequency = 1050.0f,
               .endFrequency = 820.0f,
               .envelope = Env(0.001f, 0.02f, 0.3f, 0.02f),
               .gain = 0.6f});
    s.Add(NoiseBurst{.length = 0.006f,
                     .envelope = Env(0.0005f, 0.005f, 0.4f, 0.004f),
                     .gain = 0.15f,
                     .cutoff = 2500.0f});
    return s.Finish(0.4f);
}

// A combo: a brassy two-chord "ta-da" with bells sparkling above it.
AudioBuffer Combo()
{
    EffectSynth s(SoundEffects::SampleRate);
    // G major here, then C major below: the step from dominant to tonic is what makes the second
    // chord sound like an arrival. The first chord's length and release end at 0.085, leaving a
    // small breath before the second at 0.1.
    for (int key : {79, 83, 86})
        s.Add(Tone{.length = 0.07f,
                   .frequency = Note(key),
                   .wave = Wave::Saw,
                   .envelope = Env(0.005f, 0.1f, 0.7f, 0.015f),
                   .gain = 0.22f,
                   .lowpass = 3500.0f});
    // The low-pass closes from 4000 to 1500 while the chord is held, so it mellows and leaves the
    // top to the bells.
    for (int key : {84, 88, 91})
        s.Add(Tone{.start = 0.1f,
                   .length = 0.28f,
                   .frequency = Note(key),
                   .wave = Wave::Saw,
                   .envelope = Env(0.005f, 0.25f, 0.5f, 0.08f),
                   .gain = 0.22f,
                   .lowpass = 4000.0f,
                   .endLowpass = 1500.0f});
    // The notes of the second chord an octave up, then its root once more, two octaves up. The
    // first bell starts with that chord at 0.1 and the others follow 0.05 apart, the last at 0.25.
    const int bells[] = {96, 100, 103, 108};
    for (int i = 0; i < 4; ++i)
        s.Add(Tone{.start = 0.1f + 0.05f * i,
                   .length = 0.02f,
                   .frequency = Note(bells[i]),
                   .envelope = Env(0.002f, 0.08f, 0.3f, 0.07f),
                   .gain = 0.12f,
                   .fmRatio = 3.5f,
                   .fmIndex = 1.0f});
    s.Echo(0.12f, 0.25f, 0.2f);
    return s.Finish(0.75f);
}

// A brass note: saw through a low-pass, with a square an octave up for edge.
void Brass(EffectSynth& s, float start, float length, int key, float gain, float vibrato)
{
    // A held note gets a longer release than a short one, which must be gone before the next
    // begins. The test is strict: ClearLevel's note of exactly 0.3 still takes the short release,
    // and its final 0.85 the long one.
    Envelope e = Env(0.012f, 0.2f, 0.75f, length > 0.3f ? 0.12f : 0.03f);
    s.Add(Tone{.start = start,
               .length = length,
               .frequency = Note(key),
               .wave = Wave::Saw,
               .envelope = e,
               .gain = gain,
               .vibratoRate = 5.5f,
               .vibratoDepth = vibrato,
               .lowpass = 2800.0f,
               .endLowpass = 1800.0f});
    // Shares envelope and vibrato with the saw, so the ear hears both as one instrument. The
    // layers go into the caller's synth, and finishing it is left to the caller.
    s.Add(Tone{.start = start,
               .length = length,
               .frequency = Note(key + 12),
               .wave = Wave::Pulse,
               .envelope = e,
               .gain = gain * 0.25f,
               .vibratoRate = 5.5f,
               .vibratoDepth = vibrato,
               .lowpass = 3500.0f});
}

// The level is cleared: a short fanfare ending on a full C major chord with a cymbal.
AudioBuffer ClearLevel()
{
    EffectSynth s(SoundEffects::SampleRate);
    struct Step
    {
        float start, length;
        int key;
    };
    // Start, length and key. The last start, 1.02, is repeated by the chord, the last bass note
    // and the cymbal below; all four have to move together or the final hit falls apart.
    const Step melody[] = {{0.0f, 0.1f, 67},  {0.12f, 0.1f, 67},  {0.24f, 0.1f, 67}, {0.36f, 0.3f, 72},
                           {0.7f, 0.13f, 71}, {0.86f, 0.13f, 72}, {1.02f, 0.85f, 76}};
    for (const Step& m : melody)
        Brass(s, m.start, m.length, m.key, 0.3f, m.length > 0.5f ? 0.15f : 0.0f);
    // Fills in C major under the melody's top E (key 76), at about half its gain so that the tune
    // stays in front.
    for (int key : {64, 67, 72})
        Brass(s, 1.02f, 0.85f, key, 0.16f, 0.1f);
    // C, G, C: the bass enters with the fourth melody note, and its G lies under the two short
    // melody notes at 0.7 and 0.86.
    const Step bass[] = {{0.36f, 0.3f, 48}, {0.7f, 0.28f, 43}, {1.02f, 0.85f, 48}};
    for (const Step& b : bass)
        s.Add(Tone{.start = b.start,
                   .length = b.length,
                   .frequency = Note(b.key),
                   .wave = Wave::Triangle,
                   .envelope = Env(0.008f, 0.3f, 0.6f, 0.1f),
                   .gain = 0.45f});
    s.Add(NoiseBurst{.start = 1.02f,
                     .length = 0.05f,
                     .envelope = Env(0.002f, 0.3f, 0.3f, 0.15f),
                     .gain = 0.12f,
                     .filter = FilterKind::Highpass,
                     .cutoff = 6000.0f});
    s.Echo(0.15f, 0.2f, 0.18f);
    return s.Finish(0.8f);
}

// Game over: a comic, gentle "wah wah wah waaah" falling by semitones, the last note wobbling out.
AudioBuffer GameOver()
{
    EffectSynth s(SoundEffects::SampleRate);
    const int keys[] = {67, 66, 65, 64};
    for (int i = 0; i < 4; ++i)
    {
        bool last = i == 3;
        float start = 0.45f * i;
        // A short note with its release ends at 0.39 of the 0.45 step, so there is silence between
        // the wahs.
        float length = last ? 1.0f : 0.36f;
        Envelope e = Env(0.03f, 0.3f, 0.8f, last ? 0.12f : 0.03f);
        // The moving low-pass makes the vowel: opening from 500 to 1600 it says "wah", while on
        // the last note it closes to 300 and the sound sinks away.
        s.Add(Tone{.start = start,
                   .length = length,
                   .frequency = Note(keys[i]),
                   .wave = Wave::Saw,
                   .envelope = e,
                   .gain = 0.35f,
                   .vibratoRate = last ? 5.0f : 0.0f,
                   .vibratoDepth = last ? 0.35f : 0.0f,
                   .lowpass = 500.0f,
                   .endLowpass = last ? 300.0f : 1600.0f});
        // An octave lower with no low-pass set, so the note keeps its body while the saw above is
        // still muffled.
        s.Add(Tone{.start = start,
                   .length = length,
                   .frequency = Note(keys[i] - 12),
                   .wave = Wave::Triangle,
                   .envelope = e,
                   .gain = 0.3f,
                   .vibratoRate = last ? 5.0f : 0.0f,
                   .vibratoDepth = last ? 0.35f : 0.0f});
    }
    return s.Finish(0.55f);
}

// Both members are plain pointers, to a string literal and to a function without arguments, so the
// table can be constexpr and owns nothing.
struct Recipe
{
    const char* name;
    AudioBuffer (*render)();
};

// A new effect needs a function above and a row here. The names are the file names without
// extension, and the row order is the order in which Names returns them.
constexpr Recipe recipes[] = {
    {"ROTATE", Rotate},
    {"TRAIN", Train},
    {"COIN", Coin},
    {"POWERUP", PowerUp},
    {"BOMB", Bomb},
    {"STREAM", Stream},
    {"UPSCORE", UpScore},
    {"WARP", Warp},
    {"BUTTONCLICK", ButtonClick},
    {"COMBO", Combo},
    {"CLEARLEVEL", ClearLevel},
    {"GAMEOVER", GameOver},
    {"TICK", Tick},
};
} // namespace

std::vector<std::string> SoundEffects::Names()
{
    std::vector<std::string> names;
    for (const Recipe& r : recipes)
        names.emplace_back(r.name);
    return names;
}

// Looks for an exact, case-sensitive match, so "coin" finds nothing. On failure `out` is left as
// it was.
bool SoundEffects::Render(const std::string& name, AudioBuffer& out)
{
    for (const Recipe& r : recipes)
        if (name == r.name)
        {
            out = r.render();
            return true;
        }
    return false;
}
