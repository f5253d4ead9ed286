// The other side of bench/progress-vs-mono: the progress record encoded, decoded, saved and
// loaded with the runtime's BinaryFormatter, timed in-process after a warm-up.
//
//   mono Skybrawl.exe check REFERENCE_DIR        each reference file decodes and encodes to itself
//   mono Skybrawl.exe run DIR SECONDS ROUNDS N... one line "operation levels ns_per_op iterations"
//                                                 per operation and record size, files in DIR: the
//                                                 median of ROUNDS rounds of SECONDS / ROUNDS each
//
// The save is atomic the way the game's is: a fresh temporary file beside the target, written
// and flushed to the disk, renamed over the target, the directory flushed.
using System;
using System.Collections.Generic;
using System.Diagnostics;
using System.IO;
using System.Runtime.InteropServices;
using System.Runtime.Serialization.Formatters.Binary;

public static class ProgressBench
{
    const int O_RDONLY = 0, O_DIRECTORY = 0x10000;

    [DllImport("libc", SetLastError = true)]
    static extern int rename(string from, string to);
    [DllImport("libc", SetLastError = true)]
    static extern int open(string path, int flags);
    [DllImport("libc", SetLastError = true)]
    static extern int fsync(int fd);
    [DllImport("libc", SetLastError = true)]
    static extern int close(int fd);

    static readonly BinaryFormatter formatter = new BinaryFormatter();

    static byte[] Encode(LevelData data)
    {
        var stream = new MemoryStream();
        formatter.Serialize(stream, data);
        return stream.ToArray();
    }

    static LevelData Decode(byte[] bytes)
    {
        return (LevelData)formatter.Deserialize(new MemoryStream(bytes, false));
    }

    static void Save(string file, LevelData data)
    {
        string directory = Path.GetDirectoryName(file);
        string temporary = Path.Combine(directory, "." + Path.GetFileName(file) + ".tmp-" + Path.GetRandomFileName());
        using (var stream = new FileStream(temporary, FileMode.CreateNew, FileAccess.Write))
        {
            formatter.Serialize(stream, data);
            stream.Flush(true);
        }
        if (rename(temporary, file) != 0) throw new IOException("rename failed: " + Marshal.GetLastWin32Error());
        int fd = open(directory, O_RDONLY | O_DIRECTORY);
        if (fd < 0) throw new IOException("cannot open " + directory);
        int synced = fsync(fd);
        close(fd);
        if (synced != 0) throw new IOException("cannot flush " + directory);
    }

    static LevelData Load(string file)
    {
        using (var stream = File.OpenRead(file))
            return (LevelData)formatter.Deserialize(stream);
    }

    /// Nanoseconds per call of `operation`: a warm-up, then `rounds` rounds of `seconds` in all,
    /// of which the median counts.
    static double Time(Action operation, double seconds, int rounds, out long iterations)
    {
        RunFor(operation, Math.Min(0.2, seconds / 4), out iterations);
        var times = new List<double>();
        long total = 0;
        for (int round = 0; round < rounds; ++round)
        {
            long count;
            double elapsed = RunFor(operation, seconds / rounds, out count);
            times.Add(elapsed * 1e9 / count);
            total += count;
        }
        times.Sort();
        iterations = total;
        return times[rounds / 2];
    }

    /// Calls `operation` in growing batches until `seconds` have passed; the time taken.
    static double RunFor(Action operation, double seconds, out long count)
    {
        var clock = Stopwatch.StartNew();
        count = 0;
        for (long batch = 1;; batch *= 2)
        {
            for (long i = 0; i < batch; ++i)
                operation();
            count += batch;
            if (clock.Elapsed.TotalSeconds >= seconds) return clock.Elapsed.TotalSeconds;
        }
    }

    static void Report(string name, int levels, Action operation, double seconds, int rounds)
    {
        long iterations;
        double ns = Time(operation, seconds, rounds, out iterations);
        Console.WriteLine("{0} {1} {2:F1} {3}", name, levels, ns, iterations);
    }

    static int Run(string directory, double seconds, int rounds, IEnumerable<int> sizes)
    {
        string file = Path.Combine(Path.GetFullPath(directory), "LevelData.dat");
        foreach (int levels in sizes)
        {
            LevelData data = LevelData.HalfWon(levels);
            byte[] bytes = Encode(data);
            Save(file, data);
            if (!Decode(bytes).SameAs(data) || !Load(file).SameAs(data))
            {
                Console.Error.WriteLine("the record of {0} levels did not come back as it was written", levels);
                return 1;
            }
            Report("encode", levels, () => Encode(data), seconds, rounds);
            Report("decode", levels, () => Decode(bytes), seconds, rounds);
            Report("save", levels, () => Save(file, data), seconds, rounds);
            Report("load", levels, () => Load(file), seconds, rounds);
        }
        return 0;
    }

    /// The class is shaped right when the formatter reads each reference file and writes it
    /// back byte for byte.
    static int Check(string directory)
    {
        int failures = 0;
        foreach (string file in Directory.GetFiles(directory, "*.dat"))
        {
            byte[] stored = File.ReadAllBytes(file);
            byte[] written = Encode(Decode(stored));
            bool same = ((System.Collections.IStructuralEquatable)stored).Equals(
                written, EqualityComparer<byte>.Default);
            Console.WriteLine("{0} {1}", same ? "same" : "DIFFERENT", Path.GetFileName(file));
            if (!same) ++failures;
        }
        return failures == 0 ? 0 : 1;
    }

    public static int Main(string[] args)
    {
        if (args.Length == 2 && args[0] == "check") return Check(args[1]);
        if (args.Length >= 5 && args[0] == "run")
        {
            var sizes = new List<int>();
            for (int i = 4; i < args.Length; ++i)
                sizes.Add(int.Parse(args[i]));
            double seconds = double.Parse(args[2], System.Globalization.CultureInfo.InvariantCulture);
            return Run(args[1], seconds, Math.Max(1, int.Parse(args[3])), sizes);
        }
        Console.Error.WriteLine("usage: Skybrawl.exe check REFERENCE_DIR | run DIR SECONDS ROUNDS LEVELS...");
        return 2;
    }
}
