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
     int t_If = 255;
     int t_Id = 256;
     int t_T1st = 257;
     int t_Num = 258;
     int t_Op = 259;
     int t_Str = 260;
     int t_Apos = 261;
     int t___ber = 262;
     int t_ignore = 263;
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
           parser.Rule_S();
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
           if (t.token != t_ignore) TokenList.add(t);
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
           m = MatchAt("^(if)", Input, Pos); if (m.lookingAt() && m.end() - Pos > BestLength) { BestToken = t_If; BestLength = m.end() - Pos; }
           m = MatchAt("^([a-z]+)", Input, Pos); if (m.lookingAt() && m.end() - Pos > BestLength) { BestToken = t_Id; BestLength = m.end() - Pos; }
           m = MatchAt("^(\\d+\\.\\d+)", Input, Pos); if (m.lookingAt() && m.end() - Pos > BestLength) { BestToken = t_T1st; BestLength = m.end() - Pos; }
           m = MatchAt("^(\\d+)", Input, Pos); if (m.lookingAt() && m.end() - Pos > BestLength) { BestToken = t_Num; BestLength = m.end() - Pos; }
           m = MatchAt("^([-+/]|\\*\\*?)", Input, Pos); if (m.lookingAt() && m.end() - Pos > BestLength) { BestToken = t_Op; BestLength = m.end() - Pos; }
           m = MatchAt("^(\"[^\"]*\")", Input, Pos); if (m.lookingAt() && m.end() - Pos > BestLength) { BestToken = t_Str; BestLength = m.end() - Pos; }
           m = MatchAt("^(')", Input, Pos); if (m.lookingAt() && m.end() - Pos > BestLength) { BestToken = t_Apos; BestLength = m.end() - Pos; }
           m = MatchAt("^(\\t)", Input, Pos); if (m.lookingAt() && m.end() - Pos > BestLength) { BestToken = t___ber; BestLength = m.end() - Pos; }
           m = MatchAt("^([ \\r\\n]+)", Input, Pos); if (m.lookingAt() && m.end() - Pos > BestLength) { BestToken = t_ignore; BestLength = m.end() - Pos; }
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
     public String Action2 () {
        String __ = "";
__ = "";
        return __;
     }
     public String Action3 (String _1) {
        String __ = _1;
__ = _1;
        return __;
     }
     public String Action4 (String _1) {
        String __ = _1;
__ = _1;
        return __;
     }
     public String Action5 (String _1) {
        String __ = _1;
__ = _1;
        return __;
     }
     public String Action6 (String _1) {
        String __ = _1;
__ = _1;
        return __;
     }
     public String Action7 (String _1) {
        String __ = _1;
__ = _1;
        return __;
     }
     public String Action8 (String _1) {
        String __ = _1;
__ := '<' + _1 + '>';
        return __;
     }
     public String Action9 (String _1) {
        String __ = _1;
__ = _1;
        return __;
     }
     public String Action10 (String _1) {
        String __ = _1;
__ = _1;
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
     public String Rule_S () {
        if (Token == t_If) { String _1 = Rule_T(); String _2 = Rule_S(); return Action1(_1,_2);}
        if (Token == t_Id) { String _1 = Rule_T(); String _2 = Rule_S(); return Action1(_1,_2);}
        if (Token == t_T1st) { String _1 = Rule_T(); String _2 = Rule_S(); return Action1(_1,_2);}
        if (Token == t_Num) { String _1 = Rule_T(); String _2 = Rule_S(); return Action1(_1,_2);}
        if (Token == t_Op) { String _1 = Rule_T(); String _2 = Rule_S(); return Action1(_1,_2);}
        if (Token == t_Str) { String _1 = Rule_T(); String _2 = Rule_S(); return Action1(_1,_2);}
        if (Token == t_Apos) { String _1 = Rule_T(); String _2 = Rule_S(); return Action1(_1,_2);}
        if (Token == t___ber) { String _1 = Rule_T(); String _2 = Rule_S(); return Action1(_1,_2);}
        return Action2();
     }
     public String Rule_T () {
        if (Token == t_If) { String _1 = ReadToken(t_If); return Action3(_1);}
        if (Token == t_Id) { String _1 = ReadToken(t_Id); return Action4(_1);}
        if (Token == t_T1st) { String _1 = ReadToken(t_T1st); return Action5(_1);}
        if (Token == t_Num) { String _1 = ReadToken(t_Num); return Action6(_1);}
        if (Token == t_Op) { String _1 = ReadToken(t_Op); return Action7(_1);}
        if (Token == t_Str) { String _1 = ReadToken(t_Str); return Action8(_1);}
        if (Token == t_Apos) { String _1 = ReadToken(t_Apos); return Action9(_1);}
        if (Token == t___ber) { String _1 = ReadToken(t___ber); return Action10(_1);}
        SyntaxError = true; if (Output != null) Output.flush(); System.out.println("Syntax Error"); System.exit(1); return "";
     }
}
