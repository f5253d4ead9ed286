// The progress record as the reference files describe it: a serialisable class LevelData in no
// namespace, with these private fields in this order, in the assembly "Skybrawl" version 1.0.0.0.
using System;
using System.Reflection;

[assembly: AssemblyVersion("1.0.0.0")]

[Serializable]
public class LevelData
{
    private int[] Stars;
    private int highScore;
    private bool[] Levels;
    private bool IsGameStartedFirstTime;

    public LevelData(int[] stars, int highScore, bool[] levels, bool isGameStartedFirstTime)
    {
        Stars = stars;
        this.highScore = highScore;
        Levels = levels;
        IsGameStartedFirstTime = isGameStartedFirstTime;
    }

    /// The record of `levels` levels with the first half of them won, as progress_bench builds it.
    public static LevelData HalfWon(int levels)
    {
        int won = levels / 2;
        var stars = new int[levels];
        var open = new bool[levels];
        for (int i = 0; i < won; ++i)
            stars[i] = 3;
        for (int i = 0; i <= won; ++i)
            open[i] = true;
        return new LevelData(stars, 0, open, false);
    }

    public bool SameAs(LevelData other)
    {
        return other != null && highScore == other.highScore &&
               IsGameStartedFirstTime == other.IsGameStartedFirstTime &&
               ((System.Collections.IStructuralEquatable)Stars).Equals(
                   other.Stars, System.Collections.Generic.EqualityComparer<int>.Default) &&
               ((System.Collections.IStructuralEquatable)Levels).Equals(
                   other.Levels, System.Collections.Generic.EqualityComparer<bool>.Default);
    }
}
