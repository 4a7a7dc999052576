using System;
using System.IO;

class Hello {
  static int Main(string[] args) {
    string text = File.ReadAllText(args[0]);
    File.WriteAllText(args[1], "C# read: " + text.ToUpper());
    Console.WriteLine("wrote " + args[1]);
    return 0;
  }
}
