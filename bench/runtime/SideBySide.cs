// The runtime's half of bench/side_by_side.sh: the same operand pairs and the same two records
// as bench/side_by_side.cpp, timed through the runtime's own System.Decimal, formatting,
// BinaryFormatter and Base64. Compiled as Orvalith.exe, so the record classes belong to the
// library the game writes ("Orvalith, Version=0.0.0.0, ..."): the stored texts must match ours.
using System;
using System.Collections.Generic;
using System.Diagnostics;
using System.Globalization;
using System.IO;
using System.Runtime.Serialization;
using System.Runtime.Serialization.Formatters.Binary;

[Serializable]
public class LocalData : ISerializable {
  public uint Id; public string CertKey = ""; public bool BgmSound = true, EffectSound = true, Story = true;
  public decimal Gold; public int Touch, PowerStone, HeroStone, Crystal = 1, Ruby = 3;
  public List<int> Levels = new List<int>{1,0,0,0,0,0,0,0,0,0,0};
  public List<int> Heroes = new List<int>();
  public Dictionary<int,int> Items = new Dictionary<int,int>();
  public int Monster = 1;
  public LocalData() {}
  protected LocalData(SerializationInfo info, StreamingContext ctx) {
    Id = info.GetUInt32("Id"); CertKey = info.GetString("CertKey");
    BgmSound = info.GetBoolean("BgmSound"); EffectSound = info.GetBoolean("EffectSound"); Story = info.GetBoolean("Story");
    Gold = info.GetDecimal("Gold"); Touch = info.GetInt32("Touch"); PowerStone = info.GetInt32("PowerStone");
    HeroStone = info.GetInt32("HeroStone"); Crystal = info.GetInt32("Crystal"); Ruby = info.GetInt32("Ruby");
    Levels = (List<int>)info.GetValue("Levels", typeof(List<int>));
    Heroes = (List<int>)info.GetValue("Heroes", typeof(List<int>));
    Items = (Dictionary<int,int>)info.GetValue("Items", typeof(Dictionary<int,int>));
    Monster = info.GetInt32("Monster");
  }
  public void GetObjectData(SerializationInfo info, StreamingContext ctx) {
    info.AddValue("Id", Id); info.AddValue("CertKey", CertKey);
    info.AddValue("BgmSound", BgmSound); info.AddValue("EffectSound", EffectSound); info.AddValue("Story", Story);
    info.AddValue("Gold", Gold); info.AddValue("Touch", Touch); info.AddValue("PowerStone", PowerStone);
    info.AddValue("HeroStone", HeroStone); info.AddValue("Crystal", Crystal); info.AddValue("Ruby", Ruby);
    info.AddValue("Levels", Levels); info.AddValue("Heroes", Heroes); info.AddValue("Items", Items);
    info.AddValue("Monster", Monster);
  }
}

[Serializable]
public class LocalDataEx : ISerializable {
  public int AutoFire = 1;
  public List<bool> Flags = new List<bool>{true,true,true,true,true};
  public List<byte> Achievements = new List<byte>(new byte[12]);
  public LocalDataEx() {}
  protected LocalDataEx(SerializationInfo info, StreamingContext ctx) {
    AutoFire = info.GetInt32("AutoFire");
    Flags = (List<bool>)info.GetValue("Flags", typeof(List<bool>));
    Achievements = (List<byte>)info.GetValue("Achievements", typeof(List<byte>));
  }
  public void GetObjectData(SerializationInfo info, StreamingContext ctx) {
    info.AddValue("AutoFire", AutoFire); info.AddValue("Flags", Flags); info.AddValue("Achievements", Achievements);
  }
}

public static class SideBySide {
  const ulong Offset = 0xCBF29CE484222325UL;
  static ulong Mix(ulong hash, ulong value) { hash ^= value; return unchecked(hash * 0x100000001B3UL); }
  // The result's four words read in place, as the game's side reads its own: decimal.GetBits
  // would allocate an array per result, which the timing would count against the runtime.
  // The runtime keeps them as flags, hi, lo, mid (checked against GetBits before timing).
  static unsafe ulong MixBits(ulong hash, decimal d) {
    uint* bits = (uint*)&d;
    hash = Mix(hash, bits[2]); hash = Mix(hash, bits[3]); hash = Mix(hash, bits[1]);
    return Mix(hash, bits[0]);
  }
  static bool SameBitsAsGetBits(decimal[] values) {
    foreach (decimal d in values) {
      int[] bits = decimal.GetBits(d);
      ulong viaArray = Offset;
      viaArray = Mix(viaArray, (uint)bits[0]); viaArray = Mix(viaArray, (uint)bits[1]);
      viaArray = Mix(viaArray, (uint)bits[2]); viaArray = Mix(viaArray, (uint)bits[3]);
      if (viaArray != MixBits(Offset, d)) return false;
    }
    return true;
  }
  static ulong MixText(ulong hash, string text) {
    // The texts are ASCII, so their UTF-16 units are the bytes the game's side hashes.
    foreach (char c in text) hash = Mix(hash, c);
    return Mix(hash, 0xFF);
  }

  // As the game's side: the fastest of at least 5 passes and 0.3 s, after one warm-up pass.
  static void Time(string name, int operations, Func<ulong> pass) {
    ulong checksum = pass();
    double best = double.MaxValue;
    var total = Stopwatch.StartNew();
    for (int round = 0; round < 5 || total.ElapsedMilliseconds < 300; ++round) {
      var watch = Stopwatch.StartNew();
      checksum = pass();
      best = Math.Min(best, watch.Elapsed.TotalMilliseconds * 1e6);
    }
    Console.WriteLine("{0} {1} {2:x16}", name, (best / operations).ToString("F2", CultureInfo.InvariantCulture), checksum);
  }


  static LocalData Player() {
    var record = new LocalData();
    record.Id = 7; record.CertKey = "1766457600"; record.BgmSound = false; record.Story = false;
    record.Gold = decimal.Parse("123456789012.345", CultureInfo.InvariantCulture);
    record.Touch = 42; record.PowerStone = 3; record.HeroStone = 2; record.Crystal = 17; record.Ruby = 140;
    int[] levels = {57, 20, 3, 2, 0, 1, 0, 5, 0, 1, 0};
    for (int i = 0; i < 11; ++i) record.Levels[i] = levels[i];
    foreach (int hero in new[]{1, 3, 4, 7, 2, 9}) record.Heroes.Add(hero);
    for (int item = 4; item <= 10; ++item) record.Items[item] = 3 * item;
    record.Items[6] = 0;
    record.Monster = 250;
    return record;
  }

  static LocalDataEx PlayerEx() {
    var record = new LocalDataEx();
    record.AutoFire = 57;
    bool[] flags = {false, true, false, true, false};
    for (int i = 0; i < 5; ++i) record.Flags[i] = flags[i];
    byte[] grades = {2, 1, 0, 10, 0, 8, 0, 3, 0, 1, 20, 4};
    for (int i = 0; i < 12; ++i) record.Achievements[i] = grades[i];
    return record;
  }

  static string Save(object record) {
    var stream = new MemoryStream();
    new BinaryFormatter().Serialize(stream, record);
    return Convert.ToBase64String(stream.ToArray());
  }
  static object Load(string text) {
    return new BinaryFormatter().Deserialize(new MemoryStream(Convert.FromBase64String(text)));
  }

  public static int Main(string[] args) {
    if (args.Length != 1) { Console.Error.WriteLine("usage: mono Orvalith.exe PAIRS"); return 2; }
    var inv = CultureInfo.InvariantCulture;
    var a = new List<decimal>(); var b = new List<decimal>();
    foreach (string line in File.ReadLines(args[0])) {
      string[] parts = line.Split(' ');
      if (parts.Length != 2) continue;
      a.Add(decimal.Parse(parts[0], inv)); b.Add(decimal.Parse(parts[1], inv));
    }
    decimal[] x = a.ToArray(), y = b.ToArray();

    if (!SameBitsAsGetBits(x)) { Console.Error.WriteLine("SideBySide: this runtime keeps a decimal's words otherwise"); return 1; }
    // Each operation written out in its loop, as the game's side inlines its own: a delegate
    // call per operation would be timed too.
    Time("add", x.Length, () => {
      ulong hash = Offset;
      for (int i = 0; i < x.Length; ++i) hash = MixBits(hash, x[i] + y[i]);
      return hash;
    });
    Time("subtract", x.Length, () => {
      ulong hash = Offset;
      for (int i = 0; i < x.Length; ++i) hash = MixBits(hash, x[i] - y[i]);
      return hash;
    });
    Time("multiply", x.Length, () => {
      ulong hash = Offset;
      for (int i = 0; i < x.Length; ++i) hash = MixBits(hash, x[i] * y[i]);
      return hash;
    });
    Time("divide", x.Length, () => {
      ulong hash = Offset;
      for (int i = 0; i < x.Length; ++i) hash = MixBits(hash, x[i] / y[i]);
      return hash;
    });
    Time("compare", x.Length, () => {
      ulong hash = Offset;
      for (int i = 0; i < x.Length; ++i) hash = Mix(hash, (ulong)(decimal.Compare(x[i], y[i]) + 1));
      return hash;
    });
    Time("text", x.Length, () => {
      ulong hash = Offset;
      for (int i = 0; i < x.Length; ++i) hash = MixText(hash, x[i].ToString(inv));
      return hash;
    });
    Time("N0", x.Length, () => {
      ulong hash = Offset;
      // Through composite formatting, as the game's side formats it ("{0:N0}").
      for (int i = 0; i < x.Length; ++i) hash = MixText(hash, string.Format(inv, "{0:N0}", x[i]));
      return hash;
    });

    LocalData player = Player();
    LocalDataEx playerEx = PlayerEx();
    const int Records = 200;
    string data = "", dataEx = "";
    Time("save", Records, () => {
      for (int i = 0; i < Records; ++i) { data = Save(player); dataEx = Save(playerEx); }
      return MixText(MixText(Offset, data), dataEx);
    });
    Time("load", Records, () => {
      ulong hash = Offset;
      for (int i = 0; i < Records; ++i) {
        var back = (LocalData)Load(data);
        var backEx = (LocalDataEx)Load(dataEx);
        hash = Mix(hash, (ulong)back.Monster);
        hash = Mix(hash, (ulong)backEx.AutoFire);
      }
      return hash;
    });
    return 0;
  }
}
