; QORVA monitor 1.0 - the built-in firmware of the QORVA Goupil G3 emulator.
;
; A small machine-code monitor for the G3 in 6809 mode: an 80 x 25 text console on the
; MC6845 screen, keyboard through the ACIA, memory dump/change/fill, calling programs,
; and K7 tape files (save, load, list a text file, catalogue).
;
; Layout of the 16 KB image:
;   $F800-$FFFF  console, reset and the tape byte routines (visible from reset on)
;   $4000-$77FF  command interpreter and texts (the EPROM window, seen once the page
;                switches map bank 15 pages 4-7 there)
; The tape byte routines sit at fixed addresses because the emulator's tape unit traps
; them: reading a byte at TAPERD ($F9EB), writing one at TAPEWR ($FAC9).
;
; RAM used by the monitor: bank 15 at $F100-$F2FF (variables and buffers) and the stack
; below $F800. Programs have $0000-$3FFF and $8000-$DFFF (bank 0) to themselves.

CR      EQU     $0D
BS      EQU     $08
DEL     EQU     $7F
SPACE   EQU     $20

ACIAS   EQU     $F004           ; ACIA status: bit 0 set while a key is waiting
ACIAD   EQU     $F005           ; ACIA receive data (reading it empties it)
CRTCI   EQU     $F380           ; MC6845 register index
CRTCD   EQU     $F381           ; MC6845 register data
PAGES   EQU     $FFF0           ; the sixteen page switches
VIDEO   EQU     $E000           ; video RAM window, 4096 cells
COLS    EQU     80
ROWS    EQU     25
MAXLEN  EQU     80              ; longest input line kept: a full screen row

; Workspace (bank 15 RAM, under the device page).
MAGIC   EQU     $F100           ; "QM" once the console is set up: a program reset keeps it
TOPADR  EQU     $F102           ; video RAM cell of the top-left character (0-$FFF)
CURROW  EQU     $F104           ; cursor row 0-24
CURCOL  EQU     $F105           ; cursor column 0-79
DUMPAD  EQU     $F106           ; next address a plain D shows
DUMPEND EQU     $F108
ARG1    EQU     $F10A
ARG2    EQU     $F10C
ARG3    EQU     $F10E
NUMVAL  EQU     $F110
NDIG    EQU     $F112
CMDLEN  EQU     $F113
CMDWRD  EQU     $F114           ; 8 bytes
FNAME   EQU     $F11C           ; 11 bytes: name (8) and extension (3), blank padded
FNLEN   EQU     $F127           ; length of the name in FNAME, 0 for any file
FNEXT   EQU     $F142           ; not 0 when FNAME has an extension too (past MEMAD)
CATRUN  EQU     $F143           ; not 0 while C(AT) reads: the tape's end then ends the list
WANTTYP EQU     $F128           ; file kind a search wants: $00 text, $02 binary
BLKTYP  EQU     $F129
BLKN    EQU     $F12A           ; data bytes in BLKBUF
CSUM    EQU     $F12B
OFFSET  EQU     $F12C           ; added to the addresses of a loaded file
RELOC   EQU     $F12E
LOADLO  EQU     $F130
LOADHI  EQU     $F132
RSCC    EQU     $F134           ; registers as a program left them
RSA     EQU     $F135
RSB     EQU     $F136
RSDP    EQU     $F137
RSX     EQU     $F138
RSY     EQU     $F13A
RSU     EQU     $F13C
RSPC    EQU     $F13E
MEMAD   EQU     $F140
LINBUF  EQU     $F180           ; input line, ends with 0
BLKBUF  EQU     $F200           ; one tape block's data, up to 255 bytes
STACK   EQU     $F800

; Tape files. A file is a header block, data blocks and an end block.
BLKHDR  EQU     $00             ; header: name (11), kind, then for binary the start address
BLKDATA EQU     $01             ; data: text, or for binary the address (2) then bytes
BLKEND  EQU     $FF
KINDTXT EQU     $00
KINDBIN EQU     $02
CHUNK   EQU     252             ; bytes of a binary data block after its address

TAPERD  EQU     $F9EB           ; read a byte into A; carry set when there is no tape unit
TAPERDK EQU     $FA90           ; where a delivered byte returns
TAPEWR  EQU     $FAC9           ; write A; carry set when there is no tape unit
TAPEWRK EQU     $FAF2           ; where an accepted byte returns
TAPERDE EQU     $F9EE           ; read a byte into A, or say the tape has ended (V set)
TAPEEND EQU     $FA93           ; where the end of the tape returns from TAPERDE

;------------------------------------------------------------------------------------------
; Console and reset, from $F800
;------------------------------------------------------------------------------------------
        ORG     $F800
; Entry points for programs.
        JMP     PUTCH           ; $F800 print the character in A
        JMP     GETCH           ; $F803 wait for a key, returned in A
        JMP     PSTR            ; $F806 print the string at X (ends with 0)
        JMP     PHEX2           ; $F809 print A as two hex digits
        JMP     PHEX4           ; $F80C print D as four hex digits
        JMP     MAIN            ; $F80F back to the monitor prompt
        JMP     GETLIN          ; $F812 read a line into LINBUF, Y points to it

RESET   ORCC    #$50
        ; The stack lives in paged RAM, so the page switches come first.
        LDX     #PAGETAB
        LDU     #PAGES
        LDB     #16
RST1    LDA     ,X+
        STA     ,U+
        DECB
        BNE     RST1
        LDS     #STACK
        LDX     #CRTTAB
        CLRB
RST2    STB     CRTCI
        LDA     B,X
        STA     CRTCD
        INCB
        CMPB    #12
        BNE     RST2
        ; A program reset finds the console as it was and keeps the screen.
        LDD     MAGIC
        CMPD    #$514D
        BNE     COLD
        LDA     CURROW
        CMPA    #ROWS
        BHS     COLD
        LDA     CURCOL
        CMPA    #COLS           ; COLS itself: stopped just before a new line
        BHI     COLD
        LDD     TOPADR
        CMPD    #$1000
        BHS     COLD
        BSR     SETTOP
        BSR     SETCUR
        JSR     CLREOL
        LDX     #MSGRST
        JMP     ERROR
COLD    JSR     CLS
        LDD     #$514D
        STD     MAGIC
        LDX     #BANNER
        JSR     PSTR
        JMP     MAIN

; Bank 0 RAM at $0000-$3FFF and $8000-$DFFF, the EPROM window at $4000-$7FFF, the video
; RAM at $E000 and the device page at $F000.
PAGETAB FCB     $00,$01,$02,$03,$F4,$F5,$F6,$F7,$08,$09,$0A,$0B,$0C,$0D,$FE,$FF
; R0-R11: 80 characters, 25 rows of 12 lines, blinking underline cursor on lines 10-11.
CRTTAB  FCB     $63,$50,$53,$0A,$18,$0C,$19,$16,$00,$0B,$6A,$0C

; D := video RAM cell of the cursor, (TOPADR + 80 * row + column) AND $FFF.
CELLOF  LDA     CURROW
        LDB     #COLS
        MUL
        ADDB    CURCOL
        ADCA    #0
        ADDD    TOPADR
        ANDA    #$0F
        RTS

; Moves the MC6845 cursor (R14/R15) to the cursor cell.
SETCUR  PSHS    D
        BSR     CELLOF
        PSHS    B
        LDB     #14
        STB     CRTCI
        STA     CRTCD
        INCB
        STB     CRTCI
        PULS    B
        STB     CRTCD
        PULS    D,PC

; Shows the screen from TOPADR (R12/R13).
SETTOP  PSHS    D
        LDD     TOPADR
        PSHS    B
        LDB     #12
        STB     CRTCI
        STA     CRTCD
        INCB
        STB     CRTCI
        PULS    B
        STB     CRTCD
        PULS    D,PC

; Clears the screen with spaces (a zero cell would keep its old pixels) and homes.
CLS     PSHS    D,X
        LDX     #VIDEO
        LDA     #SPACE
CLS1    STA     ,X+
        CMPX    #VIDEO+$1000
        BNE     CLS1
        LDD     #0
        STD     TOPADR
        STD     CURROW          ; row and column
        BSR     SETTOP
        BSR     SETCUR
        PULS    D,X,PC

; Prints the character in A: CR starts a new line, BS erases the character before the
; cursor, other control characters are not shown. All registers are kept.
PUTCH   PSHS    D,X
        CMPA    #CR
        BEQ     PUTCR
        CMPA    #BS
        BEQ     PUTBS
        CMPA    #SPACE
        BLO     PUTEND
        BSR     CELLOF
        ADDD    #VIDEO
        TFR     D,X
        LDA     ,S
        STA     ,X
        INC     CURCOL
        LDA     CURCOL
        CMPA    #COLS
        BLO     PUTEND
PUTCR   BSR     NEWLIN
PUTEND  BSR     SETCUR
        PULS    D,X,PC
PUTBS   LDA     CURCOL
        BEQ     PUTEND
        DEC     CURCOL
        JSR     CELLOF
        ADDD    #VIDEO
        TFR     D,X
        LDA     #SPACE
        STA     ,X
        BRA     PUTEND

; Moves to the start of the next line, scrolling at the bottom: the screen start moves
; down one row (modulo the 4096 cells) and the new bottom row is blanked.
NEWLIN  CLR     CURCOL
        LDA     CURROW
        CMPA    #ROWS-1
        BHS     SCROLL
        INC     CURROW
        RTS
SCROLL  LDD     TOPADR
        ADDD    #COLS
        ANDA    #$0F
        STD     TOPADR
        JSR     SETTOP          ; then blanks the bottom row from column 0

; Blanks the cursor row from the cursor to its end (modulo the 4096 cells). A program reset
; does it too, for a reset in the middle of a scroll leaves that row half old text.
CLREOL  PSHS    D,X,Y
        LDB     #COLS
        SUBB    CURCOL
        BEQ     CE2
        CLRA
        TFR     D,Y
        JSR     CELLOF
CE1     PSHS    D
        ADDD    #VIDEO
        TFR     D,X
        LDB     #SPACE
        STB     ,X
        PULS    D
        ADDD    #1
        ANDA    #$0F
        LEAY    -1,Y
        BNE     CE1
CE2     PULS    D,X,Y,PC

; Starts a new line unless the cursor is at the start of one.
FRESH   TST     CURCOL
        BEQ     FRESH1
        PSHS    A
        LDA     #CR
        JSR     PUTCH
        PULS    A
FRESH1  RTS

; Waits for a key and returns it in A.
GETCH   LDA     ACIAS
        BITA    #$01
        BEQ     GETCH
        LDA     ACIAD
        RTS


;------------------------------------------------------------------------------------------
; Tape byte routines at their fixed addresses. On this machine a tape unit answers by
; taking over these entry points; when none does, the code here runs and reports failure.
;------------------------------------------------------------------------------------------
        FILL    $FF,TAPERD-*    ; fails to assemble if the code above grew past TAPERD
TAPER   ORCC    #$01            ; no tape unit
        RTS
        FILL    $FF,TAPERDE-*
TAPERE  ORCC    #$01            ; no tape unit
        RTS
        FILL    $FF,TAPERDK-*
TAPERK  ANDCC   #$FC            ; the byte is in A (V clear: not the end)
        RTS
        FILL    $FF,TAPEEND-*
TAPEND  ORCC    #$02            ; the tape has ended: V set, carry clear
        ANDCC   #$FE
        RTS
        FILL    $FF,TAPEWR-*
TAPEW   ORCC    #$01            ; no tape unit
        RTS
        FILL    $FF,TAPEWRK-*
TAPEWK  ANDCC   #$FE            ; the byte in A is on the tape
        RTS

;------------------------------------------------------------------------------------------
; Console input and output helpers
;------------------------------------------------------------------------------------------
; Reads a line into LINBUF with echo and backspace, folded to upper case, ending with 0.
; Returns with Y at its start and carry clear. A line of more than MAXLEN characters is
; shown as typed but not kept: LINBUF is then empty and carry set, so that nothing ever
; acts on a cut line.
GETLIN  PSHS    D
        LDY     #LINBUF
        CLRB                    ; characters typed, kept or not
GL1     JSR     GETCH
        CMPA    #CR
        BEQ     GLEND
        CMPA    #BS
        BEQ     GLBS
        CMPA    #DEL
        BEQ     GLBS
        CMPA    #SPACE
        BLO     GL1             ; other control keys (Esc too) do nothing here
        CMPB    #255
        BEQ     GL1             ; the count is full: the key is dropped
        JSR     PUTCH
        INCB
        CMPB    #MAXLEN
        BHI     GL1             ; past the buffer: shown, not kept
        CMPA    #'a'
        BLO     GL2
        CMPA    #'z'
        BHI     GL2
        SUBA    #$20
GL2     STA     ,Y+
        BRA     GL1
GLBS    TSTB
        BEQ     GL1
        CMPB    #MAXLEN
        BHI     GLBS0           ; the character erased was not kept
        LEAY    -1,Y
GLBS0   DECB
        ; A line begun late in a row (a program's GETLIN) wraps: at column 0 the character
        ; to erase is the last one of the row above.
        TST     CURCOL
        BNE     GLBS1
        LDA     CURROW
        BEQ     GLBS1
        LDA     #COLS
        STA     CURCOL
        DEC     CURROW
GLBS1   LDA     #BS
        JSR     PUTCH
        BRA     GL1
GLEND   CLR     ,Y
        LDA     #CR
        JSR     PUTCH
        LDY     #LINBUF
        CMPB    #MAXLEN
        BHI     GLLONG
        PULS    D
        ANDCC   #$FE
        RTS
GLLONG  CLR     ,Y
        PULS    D
        ORCC    #$01
        RTS

; Prints the string at X up to its 0; X ends just past the 0.
PSTR    PSHS    A
PS1     LDA     ,X+
        BEQ     PS2
        JSR     PUTCH
        BRA     PS1
PS2     PULS    A,PC

; Prints D as four hex digits.
PHEX4   PSHS    D
        BSR     PHEX2
        TFR     B,A
        BSR     PHEX2
        PULS    D,PC

; Prints A as two hex digits.
PHEX2   PSHS    A
        LSRA
        LSRA
        LSRA
        LSRA
        BSR     PHEXD
        LDA     ,S
        ANDA    #$0F
        BSR     PHEXD
        PULS    A,PC
PHEXD   ADDA    #'0'
        CMPA    #'9'
        BLS     PHEXD1
        ADDA    #7
PHEXD1  JMP     PUTCH

PSPACE  PSHS    A
        LDA     #SPACE
        JSR     PUTCH
        PULS    A,PC

PCRLF   PSHS    A
        LDA     #CR
        JSR     PUTCH
        PULS    A,PC

RTIH    RTI

;------------------------------------------------------------------------------------------
; Vectors. No device raises interrupts; SWI stops a program and shows its registers.
;------------------------------------------------------------------------------------------
        FILL    $FF,PAGES-*
        FDB     RESET           ; reserved
        FDB     RTIH            ; SWI3
        FDB     RTIH            ; SWI2
        FDB     RTIH            ; FIRQ
        FDB     RTIH            ; IRQ
        FDB     SWIH            ; SWI
        FDB     RTIH            ; NMI
        FDB     RESET           ; reset

;------------------------------------------------------------------------------------------
; Command interpreter, in the EPROM window
;------------------------------------------------------------------------------------------
        ORG     $4000
MAIN    LDS     #STACK
        CLR     CATRUN
        JSR     FRESH
        LDX     #PROMPT
        JSR     PSTR
        JSR     GETLIN
        LBCS    LONGERR
        JSR     SKIPSP
        LDA     ,Y
        BEQ     MAIN
        CMPA    #'?'
        BNE     MAIN1
        LEAY    1,Y
        JSR     CMHELP
        BRA     MAIN
        ; The command word: its first letter, or the whole word as the table writes it.
MAIN1   LDX     #CMDWRD
        CLRB
MAIN2   LDA     ,Y
        CMPA    #'A'
        BLO     MAIN3
        CMPA    #'Z'
        BHI     MAIN3
        CMPB    #8
        LBHS    BADCMD
        STA     ,X+
        INCB
        LEAY    1,Y
        BRA     MAIN2
MAIN3   TSTB
        LBEQ    BADCMD
        TSTA
        BEQ     MAIN4
        CMPA    #SPACE
        LBNE    BADCMD
MAIN4   STB     CMDLEN
        LDX     #CMDTAB
MAIN5   LDB     ,X              ; length of the entry's word, 0 ends the table
        LBEQ    BADCMD
        LDA     CMDWRD
        CMPA    1,X
        BNE     MAIN8
        LDA     CMDLEN
        CMPA    #1
        BEQ     MAIN9
        CMPA    ,X
        BNE     MAIN8
        PSHS    X,Y
        LEAX    1,X
        LDY     #CMDWRD
MAIN6   LDA     ,X+
        CMPA    ,Y+
        BNE     MAIN7
        DECB
        BNE     MAIN6
        PULS    X,Y
        BRA     MAIN9
MAIN7   PULS    X,Y
MAIN8   LDB     ,X
        ABX
        LEAX    3,X
        BRA     MAIN5
MAIN9   LDB     ,X
        ABX
        LDX     1,X
        JSR     ,X
        JMP     MAIN

; Commands: length of the word, the word, the handler.
CMDTAB  FCB     4
        FCC     "DUMP"
        FDB     CMDUMP
        FCB     3
        FCC     "MEM"
        FDB     CMMEM
        FCB     4
        FCC     "FILL"
        FDB     CMFILL
        FCB     2
        FCC     "GO"
        FDB     CMGO
        FCB     4
        FCC     "SAVE"
        FDB     CMSAVE
        FCB     4
        FCC     "LOAD"
        FDB     CMLOAD
        FCB     4
        FCC     "TYPE"
        FDB     CMTYPE
        FCB     3
        FCC     "CAT"
        FDB     CMCAT
        FCB     4
        FCC     "HELP"
        FDB     CMHELP
        FCB     0

; Errors print their message and return to the prompt with a fresh stack.
BADCMD  LDX     #MSGCMD
        BRA     ERROR
BADARG  LDX     #MSGARG
        BRA     ERROR
BADRNG  LDX     #MSGRNG
        BRA     ERROR
FMTERR  LDX     #MSGFMT
        BRA     ERROR
SUMERR  LDX     #MSGSUM
        BRA     ERROR
LONGERR LDX     #MSGLONG
        BRA     ERROR
PROTERR LDX     #MSGPROT
        BRA     ERROR
NOUNIT  LDX     #MSGUNIT
ERROR   JSR     FRESH
        JSR     PSTR
        JMP     MAIN

;------------------------------------------------------------------------------------------
; Reading arguments. Y walks the input line.
;------------------------------------------------------------------------------------------
SKIPSP  LDA     ,Y
        CMPA    #SPACE
        BNE     SKIPSP1
        LEAY    1,Y
        BRA     SKIPSP
SKIPSP1 RTS

; Z set when nothing but blanks is left.
ATEND   BSR     SKIPSP
        TST     ,Y
        RTS

; Anything left on the line is an error.
ENDARGS BSR     ATEND
        LBNE    BADARG
        RTS

; Reads a hex number of 1 to 4 digits, written with a $ in front or not, into D. Carry set
; when there is none, it has more digits or it runs into other characters.
GETHEX  BSR     SKIPSP
        LDA     ,Y
        CMPA    #'$'
        BNE     GH0
        LEAY    1,Y
GH0     LDD     #0
        STD     NUMVAL
        STA     NDIG
GH1     LDA     ,Y
        BSR     HEXVAL
        BCS     GH2
        LEAY    1,Y
        INC     NDIG
        LDB     NDIG
        CMPB    #5
        BEQ     GHBAD
        PSHS    A
        LDD     NUMVAL
        ASLB
        ROLA
        ASLB
        ROLA
        ASLB
        ROLA
        ASLB
        ROLA
        ORB     ,S+
        STD     NUMVAL
        BRA     GH1
GH2     TST     NDIG
        BEQ     GHBAD
        LDA     ,Y
        BEQ     GHOK
        CMPA    #SPACE
        BNE     GHBAD
GHOK    LDD     NUMVAL
        ANDCC   #$FE
        RTS
GHBAD   ORCC    #$01
        RTS

; A hex digit character in A becomes its value; carry set when it is not one.
HEXVAL  SUBA    #'0'
        BLO     HVBAD
        CMPA    #9
        BLS     HVOK
        SUBA    #7
        CMPA    #10
        BLO     HVBAD
        CMPA    #15
        BHI     HVBAD
HVOK    ANDCC   #$FE
        RTS
HVBAD   ORCC    #$01
        RTS

; Carry set when any byte from X to D (D >= X) is one the monitor does not let commands
; write: $4000-$7FFF, where writes never reach the ROM that reads there, and $F100-$FFFF,
; the monitor's variables, buffers and stack, the ROM and the page switches.
OKRANGE CMPD    #$F100
        BHS     OKR2
        CMPD    #$4000
        BLO     OKR1
        CMPX    #$7FFF
        BLS     OKR2
OKR1    ANDCC   #$FE
        RTS
OKR2    ORCC    #$01
        RTS

; Reads a byte value (at most $FF) into B; carry set when bad.
GETBYTE BSR     GETHEX
        BCS     GBY1
        TSTA
        BNE     GBY2
        ANDCC   #$FE
        RTS
GBY2    ORCC    #$01
GBY1    RTS

; Reads a file name NAME or NAME.EXT (1-8 and 1-3 characters from '0' to '~') into FNAME,
; blank padded; FNLEN is the name's length, FNEXT whether an extension came. Carry set
; when bad.
GETNAME JSR     SKIPSP
        LDX     #FNAME
        LDB     #11
        LDA     #SPACE
GN0     STA     ,X+
        DECB
        BNE     GN0
        LDX     #FNAME
        CLRB
GN1     LDA     ,Y
        BSR     NAMECH
        BCS     GN2
        CMPB    #8
        BHS     GNBAD
        STA     B,X
        INCB
        LEAY    1,Y
        BRA     GN1
GN2     TSTB
        BEQ     GNBAD
        STB     FNLEN
        CLR     FNEXT
        LDA     ,Y
        CMPA    #'.'
        BNE     GN4
        LEAY    1,Y
        LDB     #8
GN3     LDA     ,Y
        BSR     NAMECH
        BCS     GN3E
        CMPB    #11
        BHS     GNBAD
        STA     B,X
        INCB
        LEAY    1,Y
        BRA     GN3
GN3E    CMPB    #8
        BEQ     GNBAD
        INC     FNEXT
GN4     LDA     ,Y
        BEQ     GNOK
        CMPA    #SPACE
        BNE     GNBAD
GNOK    ANDCC   #$FE
        RTS
GNBAD   ORCC    #$01
        RTS
; Blanks, dots and signs cannot be in a name (a tape name field has none either).
NAMECH  CMPA    #'0'
        BLO     NCBAD
        CMPA    #DEL
        BHS     NCBAD
        ANDCC   #$FE
        RTS
NCBAD   ORCC    #$01
        RTS

;------------------------------------------------------------------------------------------
; Output helpers
;------------------------------------------------------------------------------------------
; Prints up to B characters at X, dropping trailing blanks.
PFIELD  PSHS    D,Y
PF1     TSTB
        BEQ     PF3
        DECB
        LDA     B,X
        CMPA    #SPACE
        BEQ     PF1
        INCB
        TFR     X,Y
PF2     LDA     ,Y+
        JSR     PUTCH
        DECB
        BNE     PF2
PF3     PULS    D,Y,PC

; Prints the 11-byte name field at X as NAME.EXT.
PNAME   PSHS    D
        LDB     #8
        BSR     PFIELD
        LDA     #'.'
        JSR     PUTCH
        LEAX    8,X
        LDB     #3
        BSR     PFIELD
        LEAX    -8,X
        PULS    D,PC

; Prints blanks up to column B.
PTAB    PSHS    A
PTAB1   CMPB    CURCOL
        BLS     PTAB2
        JSR     PSPACE
        BRA     PTAB1
PTAB2   PULS    A,PC

; Prints the registers a program left: A=.. B=.. X=.... Y=.... U=.... DP=.. CC=..
PREGS   LDX     #TXTREGS
        JSR     PSTR
        LDA     RSA
        JSR     PHEX2
        JSR     PSTR
        LDA     RSB
        JSR     PHEX2
        JSR     PSTR
        LDD     RSX
        JSR     PHEX4
        JSR     PSTR
        LDD     RSY
        JSR     PHEX4
        JSR     PSTR
        LDD     RSU
        JSR     PHEX4
        JSR     PSTR
        LDA     RSDP
        JSR     PHEX2
        JSR     PSTR
        LDA     RSCC
        JSR     PHEX2
        JMP     PCRLF

;------------------------------------------------------------------------------------------
; D(UMP) start [end]: hex and characters, 16 bytes a line; 8 lines when no end is given;
; D alone goes on where the last dump stopped.
;------------------------------------------------------------------------------------------
CMDUMP  JSR     ATEND
        BEQ     DU1
        JSR     GETHEX
        LBCS    BADARG
        STD     DUMPAD
        JSR     ATEND
        BEQ     DU1
        JSR     GETHEX
        LBCS    BADARG
        STD     DUMPEND
        JSR     ENDARGS
        LDD     DUMPEND
        CMPD    DUMPAD
        LBLO    BADRNG
        BRA     DU3
DU1     LDD     DUMPAD
        ADDD    #$7F
        BCC     DU2
        LDD     #$FFFF
DU2     STD     DUMPEND
DU3     LDD     DUMPAD
        JSR     PHEX4
        JSR     PSPACE
        JSR     PSPACE
        LDX     DUMPAD
        LDB     #16
DU4     LDA     ,X+
        JSR     PHEX2
        JSR     PSPACE
        DECB
        BNE     DU4
        JSR     PSPACE
        LDX     DUMPAD
        LDB     #16
DU5     LDA     ,X+
        CMPA    #SPACE
        BLO     DU6
        CMPA    #'~'
        BLS     DU7
DU6     LDA     #'.'
DU7     JSR     PUTCH
        DECB
        BNE     DU5
        JSR     PCRLF
        LDD     DUMPAD
        ADDD    #16
        STD     DUMPAD
        BCS     DU8             ; passed $FFFF
        CMPD    DUMPEND
        BLS     DU3
DU8     RTS

;------------------------------------------------------------------------------------------
; M(EM) addr [bytes]: writes the bytes from addr on. With no bytes, shows one address at a
; time: new bytes change it, an empty line goes to the next, anything else ends.
;------------------------------------------------------------------------------------------
CMMEM   JSR     GETHEX
        LBCS    BADARG
        STD     MEMAD
        JSR     ATEND
        BEQ     MM1
        BSR     PUTBYT
        BCC     MM0
        CMPA    #2
        LBEQ    PROTERR
        LBRA    BADARG
MM0     RTS
MM1     LDD     MEMAD
        JSR     PHEX4
        JSR     PSPACE
        LDX     MEMAD
        LDA     ,X
        JSR     PHEX2
        JSR     PSPACE
        JSR     GETLIN
        BCS     MMLONG
        JSR     ATEND
        BNE     MM2
        LDX     MEMAD
        LEAX    1,X
        STX     MEMAD
        BRA     MM1
        ; A dot alone ends; anything else that is not a byte list is said and asked again.
MM2     LDA     ,Y
        CMPA    #'.'
        BNE     MM3
        PSHS    Y
        LEAY    1,Y
        JSR     ATEND
        PULS    Y
        BEQ     MM0
MM3     BSR     PUTBYT
        BCC     MM1
        LDX     #MSGBYTE
        CMPA    #1
        BEQ     MM4
        LDX     #MSGPROT
MM4     JSR     PSTR
        BRA     MM1
MMLONG  LDX     #MSGLONG
        BRA     MM4

; Stores the byte list at Y from MEMAD on, advancing MEMAD. The whole list is checked
; first, so a typo or a refused address writes nothing. Carry clear when stored; carry set
; with A = 1 for a bad byte, A = 2 for bytes that would go where OKRANGE refuses.
PUTBYT  PSHS    Y
        CLR     ARG3
PB1     JSR     GETBYTE
        BCS     PBBAD
        INC     ARG3
        JSR     ATEND
        BNE     PB1
        LDB     ARG3
        CLRA
        SUBD    #1
        ADDD    MEMAD           ; the last address written
        BCS     PBREF           ; past $FFFF
        LDX     MEMAD
        JSR     OKRANGE
        BCS     PBREF
        PULS    Y
PB2     JSR     GETBYTE
        LDX     MEMAD
        STB     ,X+
        STX     MEMAD
        JSR     ATEND
        BNE     PB2
        ANDCC   #$FE
        RTS
PBBAD   LDA     #1
        BRA     PB3
PBREF   LDA     #2
PB3     PULS    Y
        ORCC    #$01
        RTS

;------------------------------------------------------------------------------------------
; F(ILL) start end byte
;------------------------------------------------------------------------------------------
CMFILL  JSR     GETHEX
        LBCS    BADARG
        STD     ARG1
        JSR     GETHEX
        LBCS    BADARG
        STD     ARG2
        JSR     GETBYTE
        LBCS    BADARG
        JSR     ENDARGS
        STB     ARG3
        LDX     ARG2
        CMPX    ARG1
        LBLO    BADRNG
        LDX     ARG1
        LDD     ARG2
        JSR     OKRANGE
        LBCS    PROTERR
        LDB     ARG3
FI1     STB     ,X
        CMPX    ARG2
        BEQ     FI2
        LEAX    1,X
        BRA     FI1
FI2     RTS

;------------------------------------------------------------------------------------------
; G(O) addr: calls a program; when it returns, shows its registers.
;------------------------------------------------------------------------------------------
CMGO    JSR     GETHEX
        LBCS    BADARG
        STD     ARG1
        JSR     ENDARGS
        LDX     ARG1
        JSR     ,X
        PSHS    CC
        STA     RSA
        STB     RSB
        STX     RSX
        STY     RSY
        STU     RSU
        PULS    A
        STA     RSCC
        TFR     DP,A
        STA     RSDP
        JSR     FRESH
        JMP     PREGS

; SWI in a program: shows where it stopped and its registers, back to the prompt.
SWIH    LDA     ,S
        STA     RSCC
        LDD     1,S
        STD     RSA             ; A and B
        LDA     3,S
        STA     RSDP
        LDD     4,S
        STD     RSX
        LDD     6,S
        STD     RSY
        LDD     8,S
        STD     RSU
        LDD     10,S
        SUBD    #1
        STD     RSPC
        LDS     #STACK
        JSR     FRESH
        LDX     #MSGBRK
        JSR     PSTR
        LDD     RSPC
        JSR     PHEX4
        JSR     PCRLF
        JSR     PREGS
        JMP     MAIN

;------------------------------------------------------------------------------------------
; H(ELP) or ?
;------------------------------------------------------------------------------------------
CMHELP  JSR     ENDARGS
        LDX     #HELPTXT
        JMP     PSTR

;------------------------------------------------------------------------------------------
; Tape blocks
;------------------------------------------------------------------------------------------
RDBYTE  TST     CATRUN
        BNE     RDBYTE1
        JSR     TAPERD
        LBCS    NOUNIT
        RTS
        ; A catalogue reads to the tape's end and stops there, saying so, with no wait.
RDBYTE1 JSR     TAPERDE
        LBCS    NOUNIT
        LBVS    CAEND
        RTS

WRBYTE  JSR     TAPEWR
        LBCS    NOUNIT
        RTS

; Reads the next block: finds the sync after the leader, then type, length, data into
; BLKBUF and checksum. Returns A = type, B = data bytes; a bad checksum is an error.
RDBLK   PSHS    X
RB1     BSR     RDBYTE
RB2     CMPA    #$3C
        BNE     RB1
        BSR     RDBYTE
        CMPA    #$5A
        BNE     RB2             ; a second $3C may itself start the sync
        BSR     RDBYTE
        STA     BLKTYP
        BSR     RDBYTE
        SUBA    #2
        STA     BLKN
        CLR     CSUM
        LDX     #BLKBUF
        LDB     BLKN
        BEQ     RB4
RB3     BSR     RDBYTE
        STA     ,X+
        ADDA    CSUM
        STA     CSUM
        DECB
        BNE     RB3
RB4     BSR     RDBYTE
        ADDA    CSUM
        LBNE    SUMERR
        LDA     BLKTYP
        LDB     BLKN
        PULS    X,PC

; Writes a block of type A with the B data bytes in BLKBUF: leader, sync, type, length,
; data and checksum. All registers are kept.
WRBLK   PSHS    D,X
        LDB     #15
WB1     LDA     #$01
        BSR     WRBYTE
        DECB
        BNE     WB1
        LDA     #$3C
        BSR     WRBYTE
        LDA     #$5A
        BSR     WRBYTE
        LDA     ,S
        BSR     WRBYTE
        LDA     1,S
        ADDA    #2
        BSR     WRBYTE
        CLR     CSUM
        LDX     #BLKBUF
        LDB     1,S
        BEQ     WB3
WB2     LDA     ,X+
        BSR     WRBYTE
        ADDA    CSUM
        STA     CSUM
        DECB
        BNE     WB2
WB3     LDA     CSUM
        NEGA
        JSR     WRBYTE
        PULS    D,X,PC

; Reads blocks up to the header of a file of kind WANTTYP whose name matches FNAME; other
; files are passed with a "Skip" line. A name matches the first word of a tape name, so
; NOTES finds the "NOTES TX" that a text file notes.txt becomes.
FINDHDR JSR     RDBLK
        CMPA    #BLKHDR
        BNE     FINDHDR         ; data and end blocks of files passed by
        CMPB    #12
        LBLO    FMTERR
        LDB     FNLEN
        BEQ     FH2
        LDX     #BLKBUF
        LDY     #FNAME
FH1     LDA     ,X+
        CMPA    ,Y+
        BNE     FH3
        DECB
        BNE     FH1
        LDA     FNLEN
        CMPA    #8
        BEQ     FH1A
        LDA     ,X
        CMPA    #SPACE
        BNE     FH3
FH1A    TST     FNEXT
        BEQ     FH2
        LDD     BLKBUF+8
        CMPD    FNAME+8
        BNE     FH3
        LDA     BLKBUF+10
        CMPA    FNAME+10
        BNE     FH3
FH2     LDA     BLKBUF+11
        CMPA    WANTTYP
        BEQ     FH4
FH3     LDX     #MSGSKIP
        JSR     PSTR
        LDX     #BLKBUF
        JSR     PNAME
        JSR     PCRLF
        BRA     FINDHDR
FH4     RTS

;------------------------------------------------------------------------------------------
; S(AVE) name start end: a binary file (extension BIN unless one is given).
;------------------------------------------------------------------------------------------
CMSAVE  JSR     GETNAME
        LBCS    BADARG
        TST     FNEXT
        BNE     SV0
        LDD     #$4249          ; "BI"
        STD     FNAME+8
        LDA     #'N'
        STA     FNAME+10
SV0     JSR     GETHEX
        LBCS    BADARG
        STD     ARG1
        JSR     GETHEX
        LBCS    BADARG
        STD     ARG2
        JSR     ENDARGS
        LDD     ARG2
        CMPD    ARG1
        LBLO    BADRNG
        LDX     #MSGSAVE
        JSR     PSTR
        LDX     #FNAME
        JSR     PNAME
        JSR     PSPACE
        LDD     ARG1
        JSR     PHEX4
        LDA     #'-'
        JSR     PUTCH
        LDD     ARG2
        JSR     PHEX4
        JSR     PCRLF
        ; Header: name, kind, start address.
        LDX     #FNAME
        LDY     #BLKBUF
        LDB     #11
SV1     LDA     ,X+
        STA     ,Y+
        DECB
        BNE     SV1
        LDA     #KINDBIN
        STA     ,Y+
        LDD     ARG1
        STD     ,Y
        LDA     #BLKHDR
        LDB     #14
        JSR     WRBLK
        ; Data: each block carries its address, then up to CHUNK bytes.
        LDX     ARG1
SV2     STX     BLKBUF
        LDD     ARG2
        PSHS    X
        SUBD    ,S++            ; bytes left, minus one
        CMPD    #CHUNK-1
        BLS     SV3
        LDD     #CHUNK-1
SV3     ADDD    #1
        STB     ARG3
        LDY     #BLKBUF+2
SV4     LDA     ,X+
        STA     ,Y+
        DECB
        BNE     SV4
        LDB     ARG3
        ADDB    #2
        LDA     #BLKDATA
        JSR     WRBLK
        LEAX    -1,X            ; the last byte sent, so that $FFFF ends too
        CMPX    ARG2
        BEQ     SV5
        LEAX    1,X
        BRA     SV2
SV5     LDA     #BLKEND
        CLRB
        JSR     WRBLK
        LDX     #MSGOK
        JMP     PSTR

;------------------------------------------------------------------------------------------
; L(OAD) [name [addr]]: the first binary file, or the one named; at its own address or at
; addr.
;------------------------------------------------------------------------------------------
CMLOAD  CLR     FNLEN
        CLR     RELOC
        JSR     ATEND
        BEQ     LD0
        JSR     GETNAME
        LBCS    BADARG
        JSR     ATEND
        BEQ     LD0
        JSR     GETHEX
        LBCS    BADARG
        STD     ARG1
        INC     RELOC
        JSR     ENDARGS
LD0     LDA     #KINDBIN
        STA     WANTTYP
        JSR     FINDHDR
        LDB     BLKN
        CMPB    #14
        LBLO    FMTERR
        LDD     #0
        STD     OFFSET
        TST     RELOC
        BEQ     LD1
        LDD     ARG1
        SUBD    BLKBUF+12
        STD     OFFSET
LD1     LDX     #MSGLOAD
        JSR     PSTR
        LDX     #BLKBUF
        JSR     PNAME
        JSR     PCRLF
        LDD     BLKBUF+12
        ADDD    OFFSET
        STD     LOADLO
        STD     LOADHI
        TFR     D,X
        JSR     OKRANGE
        LBCS    PROTERR
LD2     JSR     RDBLK
        CMPA    #BLKEND
        BEQ     LD4
        CMPA    #BLKDATA
        LBNE    FMTERR
        SUBB    #2
        LBCS    FMTERR          ; a data block starts with its address
        BEQ     LD2
        LDD     BLKBUF
        ADDD    OFFSET
        TFR     D,X
        ; Each block is checked before it is stored, as the file's end is known only then.
        LDB     BLKN
        SUBB    #3              ; its bytes, minus one
        CLRA
        PSHS    X
        ADDD    ,S++            ; the last address it writes
        LBCS    PROTERR         ; past $FFFF
        JSR     OKRANGE
        LBCS    PROTERR
        LDY     #BLKBUF+2
        LDB     BLKN
        SUBB    #2
LD3     LDA     ,Y+
        STA     ,X+
        DECB
        BNE     LD3
        STX     LOADHI          ; just past the last byte
        BRA     LD2
        ; A file with no data bytes loads nothing: there is no range to show.
LD4     LDD     LOADHI
        CMPD    LOADLO
        BNE     LD5
        LDX     #MSGNONE
        JMP     PSTR
LD5     LDX     #MSGLDED
        JSR     PSTR
        LDD     LOADLO
        JSR     PHEX4
        LDA     #'-'
        JSR     PUTCH
        LDD     LOADHI
        SUBD    #1
        JSR     PHEX4
        JMP     PCRLF

;------------------------------------------------------------------------------------------
; T(YPE) [name]: lists the first text file, or the one named.
;------------------------------------------------------------------------------------------
CMTYPE  CLR     FNLEN
        JSR     ATEND
        BEQ     TY0
        JSR     GETNAME
        LBCS    BADARG
        JSR     ENDARGS
TY0     LDA     #KINDTXT
        STA     WANTTYP
        JSR     FINDHDR
TY1     JSR     RDBLK
        CMPA    #BLKEND
        BEQ     TY3
        CMPA    #BLKDATA
        LBNE    FMTERR
        TSTB
        BEQ     TY1
        LDX     #BLKBUF
TY2     LDA     ,X+
        JSR     PUTCH
        DECB
        BNE     TY2
        BRA     TY1
TY3     RTS

;------------------------------------------------------------------------------------------
; C(AT): the name, kind and address of every file on, until the tape ends.
;------------------------------------------------------------------------------------------
CMCAT   JSR     ENDARGS
        INC     CATRUN
CA1     JSR     RDBLK
        CMPA    #BLKHDR
        BNE     CA1
        CMPB    #12
        BLO     CA1
        LDX     #BLKBUF
        JSR     PNAME
        LDB     #14
        JSR     PTAB
        LDA     BLKBUF+11
        CMPA    #KINDTXT
        BEQ     CA2
        CMPA    #KINDBIN
        BEQ     CA3
        LDX     #TXTKIND
        JSR     PSTR
        JSR     PHEX2
        BRA     CA4
CA2     LDX     #TXTTEXT
        JSR     PSTR
        BRA     CA4
CA3     LDX     #TXTBIN
        JSR     PSTR
        LDD     BLKBUF+12
        JSR     PHEX4
CA4     JSR     PCRLF
        BRA     CA1
CAEND   LDX     #MSGEOT
        JMP     ERROR

;------------------------------------------------------------------------------------------
; Texts
;------------------------------------------------------------------------------------------
BANNER  FCC     "QORVA monitor 1.0"
        FCB     CR
        FCC     "Type H for help"
        FCB     CR,0
PROMPT  FCC     "> "
        FCB     0
MSGRST  FCC     "Reset"
        FCB     CR,0
MSGCMD  FCC     "Unknown command - type H for help"
        FCB     CR,0
MSGARG  FCC     "Bad argument - type H for help"
        FCB     CR,0
MSGRNG  FCC     "Bad range: the end is before the start"
        FCB     CR,0
MSGUNIT FCC     "Tape error: no tape unit"
        FCB     CR,0
MSGSUM  FCC     "Tape error: bad checksum"
        FCB     CR,0
MSGFMT  FCC     "Tape error: bad block"
        FCB     CR,0
MSGLONG FCC     "Line too long"
        FCB     CR,0
MSGEOT  FCC     "End of tape"
        FCB     CR,0
MSGBYTE FCC     "Bad byte"
        FCB     CR,0
MSGPROT FCC     "Refused: ROM or monitor RAM ($4000-$7FFF, $F100-$FFFF)"
        FCB     CR,0
MSGSKIP FCC     "Skip "
        FCB     0
MSGSAVE FCC     "Saving "
        FCB     0
MSGLOAD FCC     "Loading "
        FCB     0
MSGLDED FCC     "Loaded "
        FCB     0
MSGNONE FCC     "Nothing loaded: the file holds no data"
        FCB     CR,0
MSGOK   FCC     "OK"
        FCB     CR,0
MSGBRK  FCC     "SWI at "
        FCB     0
TXTTEXT FCC     "text"
        FCB     0
TXTBIN  FCC     "binary "
        FCB     0
TXTKIND FCC     "kind "
        FCB     0
TXTREGS FCC     "A="
        FCB     0
        FCC     " B="
        FCB     0
        FCC     " X="
        FCB     0
        FCC     " Y="
        FCB     0
        FCC     " U="
        FCB     0
        FCC     " DP="
        FCB     0
        FCC     " CC="
        FCB     0
HELPTXT FCC     "Commands (a letter or the word; numbers in hex):"
        FCB     CR
        FCC     " D DUMP start [end]     show memory (D alone goes on)"
        FCB     CR
        FCC     " M MEM addr [bytes]     change memory (no bytes: one by one, . ends)"
        FCB     CR
        FCC     " F FILL start end byte  fill memory"
        FCB     CR
        FCC     " G GO addr              call a program; RTS comes back here"
        FCB     CR
        FCC     " S SAVE name start end  save memory to tape as NAME.BIN"
        FCB     CR
        FCC     " L LOAD [name [addr]]   load a binary file from tape"
        FCB     CR
        FCC     " T TYPE [name]          list a text file from tape"
        FCB     CR
        FCC     " C CAT                  list the files on the tape"
        FCB     CR
        FCC     " H HELP or ?            this list"
        FCB     CR
        FCC     "Programs may use $0000-$3FFF and $8000-$DFFF."
        FCB     CR
        FCC     "A tape that has ended or is protected waits: press Esc."
        FCB     CR,0

        FILL    $FF,$7800-*     ; fails to assemble if the window code outgrew its room
        END
