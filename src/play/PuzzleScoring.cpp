/*
 * Turns the events of a run into points, effects and clock changes. Once MoveTrain finds all train
 * parts idle, CollectItem takes the item under the locomotive. Item points go straight to the
 * score, while cell counts pass through the chain, the fever gauge and a cap that grows with the
 * combo. TickTime takes off the seconds and has UpdateFever bring fever into line with the combo.
 */
#include "play/Puzzle.h"

#include "core/Random.h"
#include "play/PlayValues.h"
#include "play/PuzzleLooks.h"

#include <algorithm>

namespace
{
constexpr int32_t NO_SOUND = -1;
// Indexed by effect kind, so the order must follow the kinds; an entry left out would become 0,
// not NO_SOUND.
constexpr int32_t EFFECT_SOUNDS[EFFECT_KIND_COUNT] = {
    SoundBomb, NO_SOUND, SoundCoin, SoundCoin,  SoundCoin, SoundBomb, SoundWarp, SoundWarp, SoundPowerUp,
    SoundBomb, NO_SOUND, NO_SOUND,  SoundCombo, NO_SOUND,  NO_SOUND,  NO_SOUND,  NO_SOUND,
};
} // namespace

void Puzzle::AddEffect(float x, float y, int32_t kind)
{
    if (kind < 0 || kind >= EFFECT_KIND_COUNT)
        return;
    Effect effect;
    // The combo banner shows the combo of its own run, whatever comes after it.
    effect.Start(x, y, kind, kind == EffectCombo ? combo : 0);
    effects.Append(effect);
    if (EFFECT_SOUNDS[kind] != NO_SOUND)
        Play(EFFECT_SOUNDS[kind]);
}

void Puzzle::AddEffectAtCell(int32_t column, int32_t row, int32_t kind)
{
    const Vector2 pixel = CellPixel(column, row);
    AddEffect(pixel.x, pixel.y, kind);
}

void Puzzle::UpdateEffects(float step)
{
    int32_t i = 0;
    while (i < effects.Count())
    {
        Effect& effect = effects[i];
        // Tested before the time advances, so an effect that passes its duration in this update
        // stays until a later one.
        if (effect.time > Duration(ROCKET_SPRITE, "EFFECT", effect.kind))
        {
            // The effect moving into the freed place waits until the next update.
            effects.RemoveAt(i);
            ++i;
            continue;
        }
        effect.time += step;
        ++i;
    }
}

void Puzzle::CollectItem()
{
    const int32_t column = train[0].column;
    const int32_t row = train[0].row;
    if (!Board::Inside(column, row))
        return;
    Cell& cell = board.At(column, row);
    switch (cell.item)
    {
    case ItemCoin100:
        AddScore(100, false);
        ++itemCounts[CountCoin100];
        ++itemTotals[CountCoin100];
        AddEffectAtCell(column, row, EffectCoin100);
        break;
    case ItemCoin200:
        AddScore(200, false);
        ++itemCounts[CountCoin200];
        ++itemTotals[CountCoin200];
        AddEffectAtCell(column, row, EffectCoin200);
        break;
    case ItemObstacle:
        AddEffectAtCell(column, row, EffectObstacleDestroyed);
        break;
    case ItemTimeBonus:
        timeLeft = std::clamp(timeLeft + 10, 0, FULL_TIME);
        ++itemCounts[CountTimeBonus];
        ++itemTotals[CountTimeBonus];
        AddScore(100, false);
        AddEffectAtCell(column, row, EffectTimeBonus);
        break;
    case ItemBomb:
        ++itemCounts[CountBomb];
        ++itemTotals[CountBomb];
        BombBlast(column, row);
        AddEffectAtCell(column, row, EffectBomb);
        break;
    default:
        break;
    }
    // Emptied after the switch, so a train that backs up and returns is not paid twice.
    cell.item = ItemNone;
}

void Puzzle::BombBlast(int32_t column, int32_t row)
{
    for (int32_t c = column - 1; c <= column + 1; ++c)
    {
        for (int32_t r = row - 1; r <= row + 1; ++r)
        {
            if (!Board::Inside(c, r))
                continue;
            Cell& cell = board.At(c, r);
            // A claimed cell gets no second claim effect, but its obstacle is still destroyed.
            // Coins and other bombs in the blast stay untouched.
            if (cell.mark != MarkClaimed)
            {
                AddEffectAtCell(c, r, EffectBombClaims);
                cell.mark = MarkClaimed;
            }
            if (cell.item == ItemObstacle)
            {
                AddEffectAtCell(c, r, EffectObstacleDestroyed);
                cell.item = ItemNone;
            }
        }
    }
}

// With fromCells the amount is a number of cells, not points; without it the chain, gauge and
// goals are left alone.
void Puzzle::AddScore(int32_t amount, bool fromCells)
{
    if (!fromCells)
    {
        score += amount;
        return;
    }
    chain += amount;
    // A combo of 0 fills nothing. Fever that starts here already doubles the points of this same
    // call.
    feverGauge = std::clamp(feverGauge + GaugeGain(amount) * combo, 0, 100);
    if (feverGauge == 100)
        fever = 1;
    int32_t points = ChainPoints(chain);
    if (fever)
        points *= 2;
    // Applied after the doubling: a combo of 3 allows at most 2300 points.
    const int32_t cap = (combo + 20) * 100;
    score += std::clamp(points, 0, std::max(cap, 0));
    if (goalsLeft > 0)
        --goalsLeft;
}

// Each round weighs the cells still left more heavily: 10 cells give 2 * 10 = 20, then 3 * 6 = 18,
// so 38 plus a random amount below 10. Stopping at a quarter of INT32_MAX leaves AddScore room to
// double the result.
int32_t Puzzle::ChainPoints(int32_t cells)
{
    // Kept in 64 bits and stopped early: a chain read from a damaged file may be huge.
    int64_t sum = 0;
    int64_t n = cells;
    int64_t weight = 2;
    int64_t stride = 4;
    while (n > 0 && sum < INT32_MAX / 4)
    {
        sum += weight * n;
        n -= stride;
        ++weight;
        stride += 2;
    }
    return static_cast<int32_t>(std::min<int64_t>(sum, INT32_MAX / 4)) + Random::Next() % 10;
}

int32_t Puzzle::GaugeGain(int32_t cells)
{
    int32_t sum = 0;
    int32_t gain = 4;
    // With 8 columns, 20 cells give 4 + 6 = 10 before the random part; 8 cells give only that
    // part.
    while (cells > BOARD_COLUMNS)
    {
        sum += gain;
        cells -= BOARD_COLUMNS;
        gain += 2;
    }
    return sum + Random::Next() % 5;
}

// Fever lit by a full gauge goes out here if the combo is still below 2. Music is touched only
// when fever changes.
void Puzzle::UpdateFever()
{
    if (combo >= 2 && !fever)
    {
        fever = 1;
        PlayLevelMusic(soundOn);
    }
    else if (combo < 2 && fever)
    {
        fever = 0;
        PlayLevelMusic(soundOn);
    }
}

void Puzzle::TickTime(float step)
{
    secondTimer += step;
    levelTime += step;
    totalTime += step;
    if (secondTimer > 1.0f)
    {
        UpdateFever();
        timeLeft -= 1;
        secondTimer = 0.0f; // the excess over the second is dropped
        if (timeLeft > 0 && timeLeft <= TICKING_SECONDS)
            Play(SoundTick);
    }
}

void Puzzle::UpdateStatistics()
{
    stage = ((level - 1) / 5) % PUZZLE_STAGES;
    maxCombo = std::max(maxCombo, combo);
    maxChain = std::max(maxChain, chain);
    bestCombo = std::max(bestCombo, maxCombo);
    bestChain = std::max(bestChain, maxChain);
}

void Puzzle::UpdateDisplayedScore()
{
    if (score < displayedScore)
        displayedScore = 0;
    if (displayedScore < score)
    {
        // Whole-number division: a gap of 5000 adds 5 plus the random part, while a gap below 1000
        // moves by the random part alone.
        displayedScore += (score - displayedScore) / 1000 + Random::Next() % 10;
        displayedScore = std::clamp(displayedScore, 0, score);
    }
}
