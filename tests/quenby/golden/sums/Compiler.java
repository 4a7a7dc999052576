import java.io.*;
import java.util.*;
import java.util.regex.*;
class Compiler
{
///////////////////////////////////////////////////////////
/// Global settings: 
///////////////////////////////////////////////////////////
     int Token = 0;
     String Value = "";
     boolean SyntaxError = false;
     static class TOutput extends PrintWriter {
        TOutput(OutputStream stream) { super(stream, true); }
        TOutput(Writer writer) { super(writer); }
        public void WriteLine(String s) { println(s); }
     }
     TOutput Output;
     boolean OutputIsFile = false;
     int t_Number = 255;
     int t_Plus = 256;
///////////////////////////////////////////////////////////
///////////////////////////////////////////////////////////
     public static void main(String[] args) {
        boolean ShowTokens = false;
        String InputFile = "";
        String OutputFile = "";
        for (String arg : args) {
           if (arg.equalsIgnoreCase("-t")) ShowTokens = true;
           else if (InputFile.equals("")) InputFile = arg;
           else if (OutputFile.equals("")) OutputFile = arg;
           else { System.out.println("Too many arguments!"); System.exit(1); }
        }
        if (InputFile.equals("")) {
           System.out.println("You need to specify input and outputfile: compiler.exe input.txt output.txt");
           System.exit(1);
        }
        StringBuilder InputText = new StringBuilder();
        Compiler compiler = new Compiler();
        try {
           Reader in = new InputStreamReader(new FileInputStream(InputFile), "UTF-8");
           char[] buffer = new char[65536];
           int n;
           while ((n = in.read(buffer)) != -1) InputText.append(buffer, 0, n);
           in.close();
           if (!OutputFile.equals("")) {
              new File(OutputFile).delete();
              compiler.OutputIsFile = true;
              compiler.Output = new TOutput(new OutputStreamWriter(new FileOutputStream(OutputFile), "UTF-8"));
           } else {
              compiler.Output = new TOutput(System.out);
           }
        } catch (IOException e) {
           System.out.println(e.getMessage());
           System.exit(1);
        }
        if (!compiler.Scanner(InputText.toString())) System.exit(1);
        if (ShowTokens) {
           for (AToken t : compiler.TokenList) System.out.println("TokenID: " + t.token + "  =  " + t.val);
        }
        // The rules call each other as deep as the input nests; the parse
        // runs on a thread with a stack of 1 GB.
        final Compiler parser = compiler;
        Thread parse = new Thread(null, () -> {
           parser.NextToken(); // read first Token
           parser.Rule_Sum();
        }, "parse", 1L << 30);
        parse.start();
        try { parse.join(); } catch (InterruptedException e) { System.exit(1); }
        if (compiler.NextIndex < compiler.TokenList.size() || compiler.Token != 0 || compiler.SyntaxError) {
           compiler.Output.flush();
           System.out.println("Syntax Error");
           System.exit(1);
        }
        compiler.Output.close();
        System.exit(0);
     }
///////////////////////////////////////////////////////////
/// Scanner
///////////////////////////////////////////////////////////
     static class AToken { public int token; public String val; }
     List<AToken> TokenList = new ArrayList<AToken>();
     // Every pattern is compiled once into a matcher over the input and
     // matched in place at the current position (a region whose start
     // anchors the leading "^"), so scanning takes time linear in the input.
     static Map<String, Matcher> Matchers = new HashMap<String, Matcher>();
     static String MatcherInput = null;
     static Matcher MatchAt(String p, String Input, int Pos) {
        if (Input != MatcherInput) { Matchers.clear(); MatcherInput = Input; }
        Matcher m = Matchers.get(p);
        if (m == null) { m = Pattern.compile(p, Pattern.UNICODE_CHARACTER_CLASS).matcher(Input); Matchers.put(p, m); }
        m.region(Pos, Input.length());
        return m;
     }
     public boolean Scanner(String Input) {
        int Pos = 0;
        if (Input.length() == 0) return true;
        AToken t = FindToken(Input, Pos);
        while (t.token != 0) {
           TokenList.add(t);
           if (t.val.length() >= Input.length() - Pos) return true;
           Pos += t.val.length();
           t = FindToken(Input, Pos);
        }
        String Rest = Input.substring(Pos);
        System.out.println(Rest);
        System.out.println("");
        System.out.println("No matching token found!");
        if (OutputIsFile) { Output.WriteLine(Rest); Output.WriteLine(""); Output.WriteLine("No matching token found!"); Output.flush(); }
        return false;
     }
     // The first of the longest non-empty matches at Pos.
     public AToken FindToken(String Input, int Pos) {
        int BestToken = 0, BestLength = 0;
        try {
           Matcher m;
           m = MatchAt("^(\\d+)", Input, Pos); if (m.lookingAt() && m.end() - Pos > BestLength) { BestToken = t_Number; BestLength = m.end() - Pos; }
           m = MatchAt("^(\\+)", Input, Pos); if (m.lookingAt() && m.end() - Pos > BestLength) { BestToken = t_Plus; BestLength = m.end() - Pos; }
        } catch (Exception e) {}
        AToken result = new AToken();
        result.token = BestToken;
        result.val = Input.substring(Pos, Pos + BestLength);
        return result;
     }
/////////////////////// Actions ///////////////////////////
     public String Action1 (String _1, String _2) {
        String __ = _2;
__ = _1 + _2;
//Output.WriteLine(__);
        return __;
     }
     public String Action2 (String _1, String _2, String _3) {
        String __ = _3;
__ = _1 + _2 + _3;
        return __;
     }
     public String Action3 () {
        String __ = "";
__ = "";
        return __;
     }
//////////////////////// Rules ////////////////////////////
     public String ReadToken(int T) {
        if (T == Token) { String v = Value; NextToken(); return v; }
        if (Output != null) Output.flush();
        System.out.println("Syntax Error");
        SyntaxError = true;
        System.exit(1);
        return "";
     }
     int NextIndex = 0;
     public void NextToken() {
        if (NextIndex < TokenList.size()) {
           AToken t = TokenList.get(NextIndex++);
           Token = t.token;
           Value = t.val;
        } else {
           Token = 0;
           Value = "";
        }
     }
     public String Rule_Sum () {
        if (Token == t_Number) { String _1 = ReadToken(t_Number); String _2 = Rule_More(); return Action1(_1,_2);}
        SyntaxError = true; if (Output != null) Output.flush(); System.out.println("Syntax Error"); System.exit(1); return "";
     }
     public String Rule_More () {
        if (Token == t_Plus) { String _1 = ReadToken(t_Plus); String _2 = ReadToken(t_Number); String _3 = Rule_More(); return Action2(_1,_2,_3);}
        return Action3();
     }
}
